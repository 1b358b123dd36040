#pragma once

#include <functional>

#include "platform/d3d9/MemoryPresentTarget.h"

// Keeps the presented frames and runs onFrame after each, with its number from 0.
class THookedTarget : public TMemoryPresentTarget {
public:
    THookedTarget(int width, int height) : TMemoryPresentTarget(width, height, true) {}
    void showFrame(const TPixelSurface& frame) override {
        TMemoryPresentTarget::showFrame(frame);
        if (onFrame) onFrame(getFrameCount() - 1);
    }
    std::function<void(int)> onFrame;
};
