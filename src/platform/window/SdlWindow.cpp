/*
 * Keeps one SDL window behind an object that the message queue knows by id. create opens the
 * display, makes the SDL window and registers it; fromSdlId later leads from an SDL event back to
 * the object through a pointer stored on the SDL window. The full screen flag decides what the
 * size and position methods answer: the real window's figures, or those of the game's frame.
 * enableOpenGl can replace the SDL window underneath, while the object and its queue id stay the
 * same.
 */
#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include "base/Log.h"
#include "platform/window/DisplayCheck.h"
#include "platform/window/SdlEventPump.h"
#include "platform/window/WindowMessages.h"

namespace {

// The name under which an SDL window keeps the TSdlWindow made from it.
constexpr const char* kOwnerData = "player.window";

// Hidden at first, so that a window can be placed, covered or swapped before setVisible or
// enableOpenGl shows it.
std::uint32_t windowFlags(bool popup, bool openGl) {
    return SDL_WINDOW_HIDDEN | (popup ? SDL_WINDOW_BORDERLESS : 0) | (openGl ? SDL_WINDOW_OPENGL : 0);
}

}  // namespace

std::unique_ptr<TSdlWindow> TSdlWindow::create(const TWindowOptions& options, TMessageQueue& queue,
                                               TWindowProcedure& procedure) {
    if (!openDisplay()) return nullptr;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), options.left, options.top, options.width,
                                          options.height, windowFlags(options.popup, false));
    if (!window) {
        logPrintf("TSdlWindow::create: window not created: %s\n", SDL_GetError());
        return nullptr;
    }
    // The constructor registers the window with the queue, so the id used for kWmCreate below
    // exists only from here on. The procedure handles that message before the caller of create has
    // the pointer.
    std::unique_ptr<TSdlWindow> made(new TSdlWindow(window, queue, procedure, options.popup));
    queue.setInputPump(&pumpSdlEvents);
    queue.send(made->id_, kWmCreate, 0, 0);
    return made;
}

TSdlWindow::TSdlWindow(SDL_Window* window, TMessageQueue& queue, TWindowProcedure& procedure, bool popup)
    : window_(nullptr), queue_(queue), id_(queue.addWindow(procedure)), popup_(popup) {
    adopt(window);
}

TSdlWindow::~TSdlWindow() {
    // The id leaves the queue while the SDL window still exists, so the queue never knows a window
    // whose SDL half is gone.
    queue_.removeWindow(id_);
    SDL_DestroyWindow(window_);
}

TSdlWindow* TSdlWindow::fromSdlId(std::uint32_t sdlWindowId) {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    return window ? static_cast<TSdlWindow*>(SDL_GetWindowData(window, kOwnerData)) : nullptr;
}

// Each SDL window taken over must pass through here: without the stored pointer, fromSdlId would
// answer null for its events.
void TSdlWindow::adopt(SDL_Window* window) {
    window_ = window;
    SDL_SetWindowData(window_, kOwnerData, this);
}

TRect TSdlWindow::getWindowRect() const {
    if (fullScreen_) return getClientRect();
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    int left = 0, top = 0, right = 0, bottom = 0;
    getBorders(left, top, right, bottom);
    // SDL gives the client area's place and size, so the borders are added around it. A 640x480
    // client area at (100, 80) with borders of 4, and 30 at the top, gives (96, 50, 744, 564).
    return TRect{x - left, y - top, x + width + right, y + height + bottom};
}

TRect TSdlWindow::getClientRect() const {
    int width = 0, height = 0;
    getFrameSize(width, height);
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
    if (fullScreen_) {
        frameWidth_ = width;
        frameHeight_ = height;
        return;
    }
    int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
    getBorders(borderLeft, borderTop, borderRight, borderBottom);
    int oldX = 0, oldY = 0, x = 0, y = 0;
    SDL_GetWindowPosition(window_, &oldX, &oldY);
    // The reverse of getWindowRect: the caller gives the outer rectangle and SDL wants the client
    // area. With those same borders, a place of (96, 50) and a size of 648x514 become (100, 80)
    // and 640x480.
    SDL_SetWindowPosition(window_, left + borderLeft, top + borderTop);
    SDL_SetWindowSize(window_, width - borderLeft - borderRight, height - borderTop - borderBottom);
    // SDL keeps quiet about a move it made itself; the window system tells the window.
    SDL_GetWindowPosition(window_, &x, &y);
    // Compares the position read back, not the one asked for, so a move that changes nothing posts
    // nothing.
    if (x != oldX || y != oldY) queue_.post(id_, kWmMove, 0, makePointParam(x, y));
}

bool TSdlWindow::isVisible() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

bool TSdlWindow::enterFullScreen(int frameWidth, int frameHeight) {
    // Only the step from window to full screen saves the place. A second call just changes the
    // frame's size; saving again would replace the old place with the display's own bounds.
    if (!fullScreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    if (!coverDisplay(window_)) {
        // coverDisplay may fail after it has already taken the border off and resized the window,
        // so the saved place is restored here too.
        putBack();
        return false;
    }
    fullScreen_ = true;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    return true;
}

void TSdlWindow::leaveFullScreen() {
    if (!fullScreen_) return;
    // Full screen ends first, so that putBack sizes and places an ordinary window.
    SDL_SetWindowFullscreen(window_, 0);
    fullScreen_ = false;
    putBack();
}

void TSdlWindow::putBack() {
    SDL_SetWindowBordered(window_, popup_ ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

// The window is made to cover its display by hand, bare, before SDL's desktop full screen asks
// the window manager for it: with no window manager (a virtual display) nobody else would.
bool TSdlWindow::coverDisplay(SDL_Window* window) {
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        logPrintf("TSdlWindow::enterFullScreen: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logPrintf("TSdlWindow::enterFullScreen: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void TSdlWindow::getDrawableSize(int& width, int& height) const {
    if (openGl_) {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    } else {
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
}

TFrameFit TSdlWindow::getPresentRect() const {
    int width = 0, height = 0;
    getDrawableSize(width, height);
    if (!fullScreen_) return TFrameFit{0, 0, width, height};
    return fitFrame(frameWidth_, frameHeight_, width, height);
}

TInputView TSdlWindow::getInputView() const {
    TInputView view;
    // Mouse positions come in the units of SDL_GetWindowSize, which can differ from the drawing
    // surface's pixels, so getDrawableSize would not do here.
    SDL_GetWindowSize(window_, &view.windowWidth, &view.windowHeight);
    getFrameSize(view.frameWidth, view.frameHeight);
    return view;
}

// SDL fixes OpenGL support when a window is created, so a second window is built beside the first
// and replaces it only once it is ready; on failure the old one stays in use. After success,
// pointers taken earlier from getSdlWindow are dead and must be fetched again.
bool TSdlWindow::enableOpenGl() {
    if (openGl_) return true;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    SDL_Window* remade = SDL_CreateWindow(SDL_GetWindowTitle(window_), x, y, width, height,
                                          windowFlags(popup_ || fullScreen_, true));
    // The new window has to cover the display as the old one did. windowed_ is left alone, so
    // leaveFullScreen still returns to the place saved on entry.
    if (remade && fullScreen_ && !coverDisplay(remade)) {
        SDL_DestroyWindow(remade);
        remade = nullptr;
    }
    if (!remade) {
        logPrintf("TSdlWindow::enableOpenGl: no OpenGL window: %s\n", SDL_GetError());
        return false;
    }
    // isVisible asks the old window, so this must come before that window is destroyed and the new
    // one adopted.
    if (isVisible()) SDL_ShowWindow(remade);
    SDL_DestroyWindow(window_);
    adopt(remade);
    openGl_ = true;
    return true;
}

void TSdlWindow::getBorders(int& left, int& top, int& right, int& bottom) const {
    // Without a window manager there is no frame, and SDL says so by failing.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) left = top = right = bottom = 0;
}

void TSdlWindow::getFrameSize(int& width, int& height) const {
    if (fullScreen_) {
        width = frameWidth_;
        height = frameHeight_;
    } else {
        SDL_GetWindowSize(window_, &width, &height);
    }
}
