#pragma once

#include <cstdint>

#include "schema/Random.h"

// The game's random generator on a clock that a test sets; installed while it lives.
class TTestRandom : public TRandom {
public:
    explicit TTestRandom(int64_t seconds) : seconds_(seconds) { setRandom(this); }
    ~TTestRandom() override { setRandom(nullptr); }
    TTestRandom(const TTestRandom&) = delete;
    TTestRandom& operator=(const TTestRandom&) = delete;

    int64_t currentSeconds() const override { return seconds_; }
    void setSeconds(int64_t seconds) { seconds_ = seconds; }

private:
    int64_t seconds_;
};
