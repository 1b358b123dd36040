#pragma once

#include <cstdint>
#include <vector>

#include "base/Point.h"
#include "base/Stopwatch.h"
#include "engine/AnimationInstance.h"
#include "graphics/Sprite.h"
#include "store/DataRef.h"

class TRunningAnimations;

// One Animation record being played: its frames, pauses and loops, the random delay before
// each loop, and where its current frame is drawn. The running-animation list owns it.
class TRunningAnimation : public TAnimationInstance {
public:
    // Plays animation for the owner record (null: none) at size percent; opposite reverses the
    // record's own direction.
    TRunningAnimation(TRunningAnimations& list, const TDataRef& animation, const TDataRef& owner, bool opposite,
                      int16_t size);
    // The pictures and flags of the record alone, for a restore to fill in.
    TRunningAnimation(TRunningAnimations& list, const TDataRef& animation);
    // Tells the owner element, when there is one, that the instance is gone.
    ~TRunningAnimation() override;
    TRunningAnimation(const TRunningAnimation&) = delete;
    TRunningAnimation& operator=(const TRunningAnimation&) = delete;

    TDataRef record() const override { return animation_; }
    bool hasFrame() const override;
    void drawFrame() override;
    void setParallax(int x, int y) override;
    void releaseImages() override;
    void stop() override;
    const TSprite* currentSprite() const override;
    void forgetOwner() override { owner_ = TDataRef(); }

    // One step of the frame timer: the next frame, loop or end when its time has come.
    void tick();
    // Loads every frame's picture.
    void preload();
    void pause() { paused_ = true; }
    // Unpauses; the pause does not count toward the frame's time.
    void resume();

    // Writes the state into a new AnimationsSave record of the Animation.
    void store() const;
    // Reads the state from an AnimationsSave record; values outside their range are mended.
    void restore(const TDataRef& saved);

    const TDataRef& owner() const { return owner_; }
    bool isEndless() const { return loopsLeft_ == 0; }
    bool isFixture() const { return fixture_; }
    bool isFinished() const { return finished_; }
    bool isPaused() const { return paused_; }
    int currentFrame() const { return currentFrame_; }
    TPoint currentSpritePosition() const { return currentSpritePosition_; }
    TPoint position() const { return position_; }

private:
    void readRecord();
    void startWaiting();
    void firstFrame();
    void nextFrame();
    bool isPastEnd() const;
    void beginLoop();
    void placeFrame();
    int frameCount() const { return static_cast<int>(frames_.size()); }

    TRunningAnimations& list_;
    TDataRef animation_;
    bool loopRandom_ = false;
    bool playOppositeDirection_ = false;
    bool randomOrder_ = false;
    bool moves_ = false;
    bool resetPosition_ = false;
    // 0: endless.
    int loopsLeft_ = 0;
    bool waiting_ = false;
    int waitingTime_ = 0;
    // Frames shown in the current loop in random order.
    int shownFrames_ = 0;
    std::vector<TSprite> frames_;
    std::vector<int> pauses_;
    int16_t size_ = 100;
    TDataRef owner_;
    bool fixture_ = false;
    bool paused_ = false;
    bool finished_ = false;
    // -1 before the first frame.
    int currentFrame_ = -1;
    // The frame drawn: the last one placed; -1 before any.
    int spriteIndex_ = -1;
    TPoint currentSpritePosition_{-1, -1};
    TPoint position_{-1, -1};
    TStopwatch frameTimer_;
};
