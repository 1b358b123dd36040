/*
 * Adapts the game's window to the present target: frames go to its SDL surface, and the client
 * rectangle and full-screen switches come from the window.
 */
#include "platform/d3d9/WindowPresentTarget.h"

#include <SDL2/SDL.h>

#include "platform/d3d9/SdlPresentTarget.h"
#include "platform/window/SdlWindow.h"

void TWindowPresentTarget::showFrame(const TPixelSurface& frame) {
    const TFrameFit fit = window_.getPresentRect();
    const SDL_Rect place{fit.x, fit.y, fit.width, fit.height};
    // A null place stretches the frame over the whole surface, so the fitted rectangle counts only
    // in full screen.
    showFrameInWindow(window_.getSdlWindow(), frame, window_.isFullScreen() ? &place : nullptr);
}

TD3DRect TWindowPresentTarget::clientRect() const {
    const TRect client = window_.getClientRect();
    int left = 0, top = 0;
    SDL_GetWindowPosition(window_.getSdlWindow(), &left, &top);
    // At (100, 50) an 800x600 client gives {100, 50, 900, 650}.
    return TD3DRect{left, top, left + client.right - client.left, top + client.bottom - client.top};
}

bool TWindowPresentTarget::enterFullScreen(int width, int height) {
    return window_.enterFullScreen(width, height);
}

void TWindowPresentTarget::leaveFullScreen() {
    window_.leaveFullScreen();
}
