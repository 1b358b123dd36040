#pragma once

#include <cstdint>

#include "media/MovieWindow.h"

class TMovieRenderer;
struct TWindowState;

// What the movies play on, as the program entry knows it once the game window exists: the
// window with its messages and the surface for frames, the current renderer and the renderer
// mode of the start settings.
class TMovieScreen {
public:
    virtual ~TMovieScreen() = default;
    // The game window, its surface at the state's size; empty while there is no window.
    virtual TMovieWindow getMovieWindow(const TWindowState& window) = 0;
    // Borrowed; null when there is no renderer.
    virtual TMovieRenderer* getMovieRenderer() = 0;
    virtual int32_t getRendererMode() const = 0;
};
