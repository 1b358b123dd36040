#pragma once

#include "shell/MovieHook.h"

class TMovie;

// The game host's movie player as the window procedure offers it messages: while its movie
// plays, every message goes to its window procedure, so no key or button reaches the game.
class TMovieMessageHook : public TMovieHook {
public:
    // Borrowed; null while there is no game.
    void setMovie(TMovie* movie) { movie_ = movie; }

    bool offer(const TMessage& message) override;

private:
    TMovie* movie_ = nullptr;
};
