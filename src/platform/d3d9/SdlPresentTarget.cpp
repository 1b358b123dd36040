#include "platform/d3d9/SdlPresentTarget.h"

#include <SDL2/SDL.h>

#include "base/Log.h"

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
