#pragma once

#include <memory>

#include "platform/d3d9/PresentTarget.h"

struct SDL_Rect;
struct SDL_Window;

// Shows a frame in an SDL window's surface, scaled to the whole surface or, given a place, to
// that rectangle with the rest of the surface black.
void showFrameInWindow(SDL_Window* window, const TPixelSurface& frame, const SDL_Rect* place);

// Shows frames in an SDL2 window's surface, scaled to the window. Given no window, it opens
// one of its own at the first frame, of the client size it was made with.
class TSdlPresentTarget : public TPresentTarget {
public:
    // window: borrowed, or null for a window of our own of width x height.
    TSdlPresentTarget(SDL_Window* window, int width, int height);
    ~TSdlPresentTarget() override;
    TSdlPresentTarget(const TSdlPresentTarget&) = delete;
    TSdlPresentTarget& operator=(const TSdlPresentTarget&) = delete;

    void showFrame(const TPixelSurface& frame) override;
    TD3DRect clientRect() const override;

private:
    bool ensureWindow();

    SDL_Window* window_;
    bool ownWindow_ = false;
    int width_;
    int height_;
};
