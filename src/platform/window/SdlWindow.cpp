#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "platform/window/WindowMessages.h"

namespace {

// SDL falls back to windows that no one sees when there is no display; the player takes them
// only when asked for by name (SDL_VIDEODRIVER).
bool isDisplayDriver(const char* driver) {
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool openDisplay() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logPrintf("TSdlWindow::create: no display: %s\n", SDL_GetError());
        return false;
    }
    if (isDisplayDriver(SDL_GetCurrentVideoDriver())) return true;
    logPrintf("TSdlWindow::create: no display: only the %s driver\n", SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

std::uint32_t windowFlags(bool popup, bool openGl) {
    return SDL_WINDOW_HIDDEN | (popup ? SDL_WINDOW_BORDERLESS : 0) | (openGl ? SDL_WINDOW_OPENGL : 0);
}

}  // namespace

std::unique_ptr<TSdlWindow> TSdlWindow::create(const TWindowOptions& options, TMessageQueue& queue,
                                               TWindowProcedure& procedure) {
    // The display connection, once open, stays open until the process ends: closing it would
    // unload the display's drivers under any context or window still about.
    if (!openDisplay()) return nullptr;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), options.left, options.top, options.width,
                                          options.height, windowFlags(options.popup, false));
    if (!window) {
        logPrintf("TSdlWindow::create: window not created: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<TSdlWindow> made(new TSdlWindow(window, queue, procedure, options.popup));
    queue.send(made->id_, kWmCreate, 0, 0);
    return made;
}

TSdlWindow::TSdlWindow(SDL_Window* window, TMessageQueue& queue, TWindowProcedure& procedure, bool popup)
    : window_(window), queue_(queue), id_(queue.addWindow(procedure)), popup_(popup) {}

TSdlWindow::~TSdlWindow() {
    queue_.removeWindow(id_);
    SDL_DestroyWindow(window_);
}

TRect TSdlWindow::getWindowRect() const {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    int left = 0, top = 0, right = 0, bottom = 0;
    getBorders(left, top, right, bottom);
    return TRect{x - left, y - top, x + width + right, y + height + bottom};
}

TRect TSdlWindow::getClientRect() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return TRect{0, 0, width, height};
}

void TSdlWindow::setVisible(bool visible) {
    if (visible) {
        SDL_ShowWindow(window_);
    } else {
        SDL_HideWindow(window_);
    }
}

void TSdlWindow::move(int left, int top, int width, int height, bool) {
    int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
    getBorders(borderLeft, borderTop, borderRight, borderBottom);
    SDL_SetWindowPosition(window_, left + borderLeft, top + borderTop);
    SDL_SetWindowSize(window_, width - borderLeft - borderRight, height - borderTop - borderBottom);
}

bool TSdlWindow::isVisible() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

bool TSdlWindow::enableOpenGl() {
    if (openGl_) return true;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    SDL_Window* remade =
        SDL_CreateWindow(SDL_GetWindowTitle(window_), x, y, width, height, windowFlags(popup_, true));
    if (!remade) {
        logPrintf("TSdlWindow::enableOpenGl: no OpenGL window: %s\n", SDL_GetError());
        return false;
    }
    if (isVisible()) SDL_ShowWindow(remade);
    SDL_DestroyWindow(window_);
    window_ = remade;
    openGl_ = true;
    return true;
}

void TSdlWindow::getBorders(int& left, int& top, int& right, int& bottom) const {
    // Without a window manager there is no frame, and SDL says so by failing.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) left = top = right = bottom = 0;
}
