#pragma once

#include <vector>

#include "platform/d3d9/PresentTarget.h"

// Keeps the frames presented to it, so that a game runs without a display and tests read
// (or write as PNG) what was shown. Recording keeps every frame, else only the last.
class TMemoryPresentTarget : public TPresentTarget {
public:
    // A client area of width x height at (left, top) of the desktop.
    TMemoryPresentTarget(int width, int height, bool recording = false, int left = 0, int top = 0)
        : recording_(recording), client_{left, top, left + width, top + height} {}

    void showFrame(const TPixelSurface& frame) override;
    TD3DRect clientRect() const override { return client_; }

    int getFrameCount() const { return frameCount_; }
    // The frames kept: all of them when recording, else the last one.
    const std::vector<TPixelSurface>& getFrames() const { return frames_; }
    // The last frame shown; an empty surface before the first.
    const TPixelSurface& lastFrame() const;

private:
    bool recording_;
    TD3DRect client_;
    int frameCount_ = 0;
    std::vector<TPixelSurface> frames_;
};
