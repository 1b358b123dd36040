#pragma once

#include "platform/time/Clock.h"

// A clock that moves only when a test moves it; install it with setClock.
class TTestClock : public TClock {
public:
    explicit TTestClock(uint32_t start = 0) : now_(start) {}

    uint32_t milliseconds() const override { return now_; }
    void set(uint32_t now) { now_ = now; }
    void advance(uint32_t amount) { now_ += amount; }

private:
    uint32_t now_;
};
