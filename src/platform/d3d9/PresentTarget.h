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
    // A full-screen device shows its width x height frames over the whole display; false, with
    // a log line, when the display refuses. Targets without a display have nothing to do.
    virtual bool enterFullScreen(int, int) { return true; }
    // A windowed device shows its frames in the window again.
    virtual void leaveFullScreen() {}
};
