#include "engine/MovieAdapter.h"

void TMovieAdapter::setWindow(TWindowState&) { movie_.SetWindow(window_); }

int TMovieAdapter::playCutScene(const std::string& fileName, bool clearFirst, bool fullScreen) {
    return movie_.PlayCutScene(fileName, clearFirst ? 1 : 0, fullScreen ? 1 : 0) ? 1 : 0;
}
