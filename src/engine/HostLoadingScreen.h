#pragma once

#include "engine/LoadingDescription.h"

class TSoundManager;

// The loading screen as the host shows it while a game loads. The loading screen implements it.
class THostLoadingScreen {
public:
    virtual ~THostLoadingScreen() = default;

    // Loads the pictures and starts the loading music through sounds (null: silent).
    virtual void load(const TLoadingDescription& description, TSoundManager* sounds) = 0;
    virtual bool isLoaded() const = 0;
    virtual void setSize(int width, int height) = 0;
    // One of the status bar's ten steps.
    virtual void advance() = 0;
    virtual void draw() = 0;
    virtual void stopMusic() = 0;
};
