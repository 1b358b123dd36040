#pragma once

#include "platform/window/MessageQueue.h"

class TMovie;

// Hands the window's messages to the movie while one plays.
class TMovieHook {
public:
    virtual ~TMovieHook() = default;
    // True when a movie plays and the message went to it.
    virtual bool offer(const TMessage& message) = 0;
};

// The hook over the movie player (borrowed; null: no movie) and its process-wide playing flag.
class TMovieMessageHook : public TMovieHook {
public:
    explicit TMovieMessageHook(TMovie* movie) : movie_(movie) {}
    bool offer(const TMessage& message) override;

private:
    TMovie* movie_;
};
