/*
 * Sizes a window by its client area, changing the outer rectangle by the difference between wanted
 * and present client size so that the borders keep their thickness.
 */
#include "graphics/WindowFrame.h"

TRect TWindowFrame::getWindowRectForClient(int width, int height) const {
    TRect rect = getWindowRect();
    const TRect client = getClientRect();
    // With outer right 820 and client width 800, a wanted width of 1024 gives 1044.
    rect.right = rect.right + width - client.right;
    rect.bottom = rect.bottom + height - client.bottom;
    return rect;
}

void TWindowFrame::fitWindowToClient(int width, int height) {
    const TRect rect = getWindowRectForClient(width, height);
    setVisible(false);
    move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
    setVisible(true);
}
