#pragma once

#include "platform/audio/AudioMixer.h"
#include "shell/GameConstruction.h"
#include "shell/MovieMessageHook.h"
#include "shell/PlayerMovieScreen.h"

class TGameWindowProcedure;

// The game's movies as the player wires them: they play on the mixer that the game's sounds
// share, in the game window through the current renderer, and the window procedure hands
// them keys and buttons while one plays.
class TPlayerMovies {
public:
    // All borrowed; the procedure takes the movie hook now.
    TPlayerMovies(TMessageQueue& queue, const TShellPlatform& platform, TRendererMode mode,
                  TGameWindowProcedure& procedure);

    // What the controller's movie part is made with; it must not outlive these movies.
    TGameMovieParts parts() { return TGameMovieParts{mixer_, screen_, hook_}; }
    // The controller is gone: messages no longer go to its movie.
    void forgetMovie() { hook_.setMovie(nullptr); }

private:
    TAudioMixer mixer_;
    TPlayerMovieScreen screen_;
    TMovieMessageHook hook_;
};
