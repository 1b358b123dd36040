/*
 * Makes the game window in steps that can each refuse: the resolution question, the window itself
 * and, for full screen, the display mode. This object owns the window, and the window state only
 * gets a plain pointer to it. The sound poster needs the window's id, so it is made right after
 * the window and soundEvents gives null until then. The remaining calls pass to the borrowed
 * cursor, boxes and display modes.
 */
#include "shell/ShellPlatform.h"

#include <cstdio>

#include "engine/WindowState.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SystemCursor.h"

namespace {

// Text beyond 255 characters is cut; a pattern with two numbers ignores the trailing zeros.
std::string format(const char* pattern, int a, int b, int c = 0, int d = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

}  // namespace

TShellPlatform::TShellPlatform(TMessageQueue& queue, TWindowProcedure& procedure, TMessageBox& boxes,
                               TDisplayModes& modes, TSystemCursor& cursor, TRendererMode rendererMode)
    : queue_(queue),
      procedure_(procedure),
      boxes_(boxes),
      modes_(modes),
      cursor_(cursor),
      rendererMode_(rendererMode) {}

bool TShellPlatform::createGameWindow(TWindowState& window) {
    // The question comes first, so that a No leaves no window behind.
    if (!acceptResolution(window) || !openWindow(window)) return false;
    // Set before the display mode is tried, so the state names the window even when that step
    // fails.
    window.window = window_.get();
    if (window.fullScreen) return setFullScreenMode(window);
    // The client area gets the game's size exactly; the window stays hidden for the host.
    const TRect outer = window_->getWindowRectForClient(window.width, window.height);
    window_->move(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, true);
    return true;
}

bool TShellPlatform::acceptResolution(const TWindowState& window) {
    TDisplayMode desktop;
    // When the desktop's mode cannot be read there is nothing to compare, and the game starts
    // unasked.
    if (!modes_.getCurrentMode(desktop)) return true;
    // Compared as unsigned numbers, as the window system's sizes are.
    if (unsigned(desktop.width) >= unsigned(window.width) &&
        unsigned(desktop.height) >= unsigned(window.height))
        return true;
    // Both sides must fit: a 1280x720 desktop is wide enough for a 1024x768 game but too low, so
    // the player is asked.
    const std::string question = format(
        "Resolution conflict!\nTo play the game you need to increase your resolution from %dx%d to at least "
        "%dx%d. Do you want to continue anyway?",
        desktop.width, desktop.height, window.width, window.height);
    return boxes_.show(question, "Korvantine - Warning", kMbYesNo | kMbIconQuestion) == kIdYes;
}

bool TShellPlatform::openWindow(const TWindowState& window) {
    TWindowOptions options;
    options.title = kGameWindowTitle;
    options.width = window.width;
    options.height = window.height;
    options.popup = window.fullScreen;
    window_ = TSdlWindow::create(options, queue_, procedure_);
    if (!window_) return false;
    if (rendererMode_ == TRendererMode::kOpenGl && !window_->enableOpenGl()) return false;
    poster_ = std::make_unique<TQueueSoundPoster>(queue_, window_->getId());
    return true;
}

bool TShellPlatform::setFullScreenMode(const TWindowState& window) {
    // Direct3D takes the display itself when its device is made.
    if (rendererMode_ == TRendererMode::kDirect3D9) return true;
    // A failed change is reported here and then makes createGameWindow fail as well.
    if (modes_.changeMode(*window_, window.width, window.height)) return true;
    boxes_.show(format("Could not set display resolution to %dx%d pixels.", window.width, window.height),
                "Error", kMbOk | kMbIconError);
    return false;
}

void TShellPlatform::showWindow(TWindowState& window) {
    if (window.window) window.window->setVisible(true);
}

void TShellPlatform::showSystemCursor(bool show) {
    cursor_.showCursor(show);
}

void TShellPlatform::messageBox(const std::string& text, const std::string& caption, unsigned style) {
    boxes_.show(text, caption, style);
}

void TShellPlatform::restoreDisplayMode() {
    modes_.restoreMode();
}
