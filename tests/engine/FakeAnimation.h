#pragma once

#include "base/Point.h"
#include "engine/AnimationInstance.h"

// An animation instance that counts its draws and knows when it was stopped.
class TFakeAnimation : public TAnimationInstance {
public:
    TDataRef animation;
    bool frame = true;
    int draws = 0;
    bool stopped = false;
    TPoint parallax{0, 0};

    TDataRef record() const override { return animation; }
    bool hasFrame() const override { return frame; }
    void drawFrame() override { ++draws; }
    void setParallax(int x, int y) override { parallax = TPoint{x, y}; }
    void releaseImages() override {}
    void stop() override { stopped = true; }
};
