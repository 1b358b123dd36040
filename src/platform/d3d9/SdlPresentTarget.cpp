#include "platform/d3d9/SdlPresentTarget.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "base/Log.h"

namespace {

// On X11 SDL would show a window surface through a renderer of its own, on OpenGL: a second
// renderer under ours (on a display without a graphics card, llvmpipe), slower than X11's
// shared-memory image it uses otherwise. SDL decides once, at the first surface; a setting of
// the user's in the environment holds. Elsewhere (Wayland) that renderer is the only way.
void preferNativeSurface() {
    static const bool asked = [] {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return true;
    }();
    (void)asked;
}

}  // namespace

TSdlPresentTarget::TSdlPresentTarget(SDL_Window* window, int width, int height)
    : window_(window), width_(width), height_(height) {}

TSdlPresentTarget::~TSdlPresentTarget() {
    if (ownWindow_ && window_) SDL_DestroyWindow(window_);
}

bool TSdlPresentTarget::ensureWindow() {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logPrintf("TSdlPresentTarget: no video: %s\n", SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_, height_, 0);
    if (!window_) {
        logPrintf("TSdlPresentTarget: no window: %s\n", SDL_GetError());
        return false;
    }
    ownWindow_ = true;
    return true;
}

void showFrameInWindow(SDL_Window* window, const TPixelSurface& frame, const SDL_Rect* place) {
    preferNativeSurface();
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    // Our 32-bit pixels are blue, green, red, x in memory: SDL's XRGB8888 on little-endian; the
    // fourth byte is not shown.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(frame.row(0)), frame.width(), frame.height(), 32, frame.pitch(),
        SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    if (place) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_Rect where = place ? *place : SDL_Rect{0, 0, target->w, target->h};
    SDL_BlitScaled(source, nullptr, target, &where);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
}

void TSdlPresentTarget::showFrame(const TPixelSurface& frame) {
    if (ensureWindow()) showFrameInWindow(window_, frame, nullptr);
}

TD3DRect TSdlPresentTarget::clientRect() const {
    int left = 0, top = 0, width = width_, height = height_;
    if (window_) {
        SDL_GetWindowPosition(window_, &left, &top);
        SDL_GetWindowSize(window_, &width, &height);
    }
    return TD3DRect{left, top, left + width, top + height};
}
