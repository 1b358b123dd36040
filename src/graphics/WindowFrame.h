#pragma once

#include "base/Rect.h"

// The window operations a renderer needs to size its window, with the two sizing steps built on
// them. Rectangles here are in the window system's form: right and bottom exclusive, client
// rectangle at (0, 0).
class TWindowFrame {
public:
    virtual ~TWindowFrame() = default;
    // The window's outer rectangle in screen pixels.
    virtual TRect getWindowRect() const = 0;
    // The client area: (0, 0, client width, client height).
    virtual TRect getClientRect() const = 0;
    // Hides or shows the window.
    virtual void setVisible(bool visible) = 0;
    // Moves and sizes the outer rectangle, in screen pixels.
    virtual void move(int left, int top, int width, int height, bool repaint) = 0;

    // The outer rectangle, at the window's place, whose client area is width x height pixels.
    TRect getWindowRectForClient(int width, int height) const;
    // Hides the window, sizes it so that its client area is width x height pixels, shows it.
    void fitWindowToClient(int width, int height);
};
