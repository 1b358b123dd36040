/*
 * Reads the desktop's mode from SDL and carries out a mode change by sending the window itself
 * into full screen. The changed window is remembered with a weak token of its lifetime, so that
 * restoring does not touch a window already destroyed.
 */
#include "platform/window/SdlDisplayModes.h"

#include <SDL.h>

#include "base/Log.h"
#include "platform/window/DisplayCheck.h"
#include "platform/window/SdlWindow.h"

bool TSdlDisplayModes::getCurrentMode(TDisplayMode& mode) {
    if (!openDisplay()) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        logPrintf("TSdlDisplayModes::getCurrentMode: %s\n", SDL_GetError());
        return false;
    }
    mode = TDisplayMode{desktop.w, desktop.h, int(SDL_BITSPERPIXEL(desktop.format)), desktop.refresh_rate};
    return true;
}

bool TSdlDisplayModes::changeMode(TWindowFrame& window, int width, int height) {
    auto* sdlWindow = dynamic_cast<TSdlWindow*>(&window);
    if (!sdlWindow || width <= 0 || height <= 0) {
        logPrintf("TSdlDisplayModes::changeMode: no display window for %d x %d pixels\n", width, height);
        return false;
    }
    if (!sdlWindow->enterFullScreen(width, height)) return false;
    // Remembered only after success: a failed change keeps the earlier window for restoreMode.
    fullScreenWindow_ = sdlWindow;
    windowLifetime_ = sdlWindow->getLifetime();
    return true;
}

void TSdlDisplayModes::restoreMode() {
    if (fullScreenWindow_ && !windowLifetime_.expired()) fullScreenWindow_->leaveFullScreen();
    // Cleared so that a second restoreMode does nothing.
    fullScreenWindow_ = nullptr;
}
