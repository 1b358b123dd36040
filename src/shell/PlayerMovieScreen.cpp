/*
 * Gives a movie the game window's queue and id, with a surface resized to the game's size at each
 * request.
 */
#include "shell/PlayerMovieScreen.h"

#include "engine/WindowState.h"
#include "shell/ShellPlatform.h"

TPlayerMovieScreen::TPlayerMovieScreen(TMessageQueue& queue, const TShellPlatform& platform,
                                       TRendererMode mode)
    : queue_(queue), platform_(platform), mode_(mode) {}

TMovieWindow TPlayerMovieScreen::getMovieWindow(const TWindowState& window) {
    const TSdlWindow* made = platform_.getWindow();
    // Without a window the movie gets an empty description, and the surface keeps its size.
    if (!made) return TMovieWindow{};
    surface_.setSize(window.width, window.height);
    return TMovieWindow{&queue_, made->getId(), &surface_};
}
