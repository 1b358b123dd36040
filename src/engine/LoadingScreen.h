#pragma once

#include <cstdint>
#include <string>

#include "base/Rect.h"
#include "engine/View.h"
#include "graphics/Sprite.h"

class TSoundManager;
struct TLoadingDescription;

// What the player shows while a game loads: the loading picture centred in the window, a
// status bar that grows (or a cover that recedes) in equal steps, and the loading music, which
// keeps the sound manager locked until the first screen. Its view is the whole window.
class TLoadingScreen : public TView {
public:
    // Places both pictures, starts the music (soundManager borrowed; null: silent) and locks
    // the sound manager, and divides the bar into ten steps.
    void load(const TLoadingDescription& description, TSoundManager* soundManager);
    bool isLoaded() const { return loaded_; }
    // The bar moves by the status rectangle's width / n (truncated) per step; 0 for n <= 0.
    void setSteps(int32_t n);
    // One step of the bar; nothing once every step is done or before loading.
    void advance();
    // The picture and the bar's shown part; nothing before loading.
    void draw() override;
    // Stops the loading music, if one was named.
    void stopMusic(TSoundManager* soundManager);

private:
    void startMusic(const TLoadingDescription& description, TSoundManager& soundManager);
    void placeStatusBar(const TLoadingDescription& description, TPoint origin);

    TRect statusRect_{0, 0, 0, 0};
    // The part of the status picture that is drawn.
    TRect statusSource_{-1, -1, -1, -1};
    int32_t statusFull_ = 0;
    int32_t steps_ = 1;
    int32_t stepsDone_ = 0;
    int32_t stepSize_ = 0;
    bool uncovered_ = false;
    TSprite statusPicture_;
    TSprite picture_;
    bool loaded_ = false;
    bool statusPresent_ = false;
    std::string musicName_;
    // The window point where the shown part of the status picture starts. Kept here, since
    // every draw replaces the sprite's destination rectangle with what the window shows of it.
    TPoint bar_{0, 0};
};
