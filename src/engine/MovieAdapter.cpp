/*
 * Hands the movie player its window, renderer and renderer mode from the screen, when the window
 * is set and again before each cutscene once a window is known.
 */
#include "engine/MovieAdapter.h"

void TMovieAdapter::setWindow(TWindowState& window) {
    window_ = &window;
    useScreen();
}

int TMovieAdapter::playCutScene(const std::string& fileName, bool clearFirst, bool fullScreen) {
    if (window_) useScreen();
    return movie_.PlayCutScene(fileName, clearFirst ? 1 : 0, fullScreen ? 1 : 0) ? 1 : 0;
}

void TMovieAdapter::useScreen() {
    movie_.SetWindow(screen_.getMovieWindow(*window_));
    movie_.SetRenderer(screen_.getMovieRenderer());
    movie_.SetRendererMode(screen_.getRendererMode());
}
