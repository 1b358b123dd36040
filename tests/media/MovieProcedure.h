#pragma once

#include <cstdint>
#include <vector>

#include "media/Movie.h"
#include "platform/window/MessageQueue.h"

// The game window's procedure as far as movies go: while a movie plays, keys and buttons are
// offered to it; the other messages are recorded.
class TMovieProcedure : public TWindowProcedure {
public:
    explicit TMovieProcedure(TMovie& movie) : movie_(movie) {}
    std::intptr_t handleMessage(const TMessage& m) override {
        if (moviePlaying && movie_.MovieWndProc(m.window, m.message, m.wParam, m.lParam)) return 0;
        others.push_back(m);
        return 0;
    }
    // The numbers of the recorded messages.
    std::vector<uint32_t> otherNumbers() const {
        std::vector<uint32_t> numbers;
        for (const TMessage& message : others) numbers.push_back(message.message);
        return numbers;
    }
    std::vector<TMessage> others;

private:
    TMovie& movie_;
};
