#pragma once

#include "platform/d3d9/PresentTarget.h"

class TSdlWindow;

// Shows frames in the game's window (its SDL window surface): over the whole client area in a
// window, and in full screen scaled to fit the display with black bars, the aspect kept.
class TWindowPresentTarget : public TPresentTarget {
public:
    // window: borrowed; it must outlive the target.
    explicit TWindowPresentTarget(TSdlWindow& window) : window_(window) {}

    void showFrame(const TPixelSurface& frame) override;
    TD3DRect clientRect() const override;
    bool enterFullScreen(int width, int height) override;
    void leaveFullScreen() override;

private:
    TSdlWindow& window_;
};
