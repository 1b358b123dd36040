#pragma once

#include <memory>

#include "platform/d3d9/SdlPresentTarget.h"

class TShellPlatform;

// Shows the Direct3D frames in the game window, which exists only once the game has started
// making it: until then the client area is the game's size and frames go nowhere.
class TGameWindowTarget : public TPresentTarget {
public:
    // platform is borrowed; width x height is the client size before the window exists.
    TGameWindowTarget(const TShellPlatform& platform, int width, int height);
    void showFrame(const TPixelSurface& frame) override;
    TD3DRect clientRect() const override;

private:
    // The target on the game window; null while there is none.
    TSdlPresentTarget* target() const;

    const TShellPlatform& platform_;
    int width_;
    int height_;
    mutable std::unique_ptr<TSdlPresentTarget> target_;
};
