#pragma once

#include <memory>

#include "platform/d3d9/WindowPresentTarget.h"

class TShellPlatform;

// Shows the Direct3D frames in the game window, which exists only once the game has started
// making it: until then the client area is the game's size and frames go nowhere. A
// full-screen device covers the display with the window, the frame fitted into it.
class TGameWindowTarget : public TPresentTarget {
public:
    // platform is borrowed; width x height is the client size before the window exists.
    TGameWindowTarget(const TShellPlatform& platform, int width, int height);
    void showFrame(const TPixelSurface& frame) override;
    TD3DRect clientRect() const override;
    bool enterFullScreen(int width, int height) override;
    void leaveFullScreen() override;

private:
    // The target on the game window; null while there is none.
    TWindowPresentTarget* target() const;

    const TShellPlatform& platform_;
    int width_;
    int height_;
    mutable std::unique_ptr<TWindowPresentTarget> target_;
};
