/*
 * Wires the movie screen to the game window and lends the window procedure the hook held here.
 */
#include "shell/PlayerMovies.h"

#include "shell/GameWindowProcedure.h"

TPlayerMovies::TPlayerMovies(TMessageQueue& queue, const TShellPlatform& platform, TRendererMode mode,
                             TGameWindowProcedure& procedure)
    : screen_(queue, platform, mode) {
    procedure.setMovieHook(&hook_);
}
