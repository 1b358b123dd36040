#pragma once

#include "platform/window/MessageQueue.h"

// Hands the window's messages to the movie while one plays (the movie player's window
// procedure, while its playing flag is set).
class TMovieHook {
public:
    virtual ~TMovieHook() = default;
    // True when a movie plays and the message went to it.
    virtual bool offer(const TMessage& message) = 0;
};
