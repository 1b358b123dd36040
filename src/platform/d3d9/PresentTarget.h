#pragma once

#include "platform/d3d9/PixelSurface.h"

// Where finished frames go: a window, or memory for a game run headless.
class TPresentTarget {
public:
    virtual ~TPresentTarget() = default;
    // Shows a finished frame (4-byte pixels, gamma already applied); the frame is borrowed for
    // the call only.
    virtual void showFrame(const TPixelSurface& frame) = 0;
    // The client area on the desktop: its size is the size of a windowed back buffer.
    virtual TD3DRect clientRect() const = 0;
};
