#pragma once

#include <cstdint>

#include "base/Stopwatch.h"

// The timers all persons share: when the current person last did something and how long it
// may stand idle before it plays a random animation, and one clock for re-planning every
// follow and walk to a person.
struct TPersonClocks {
    TStopwatch idleClock;
    // Milliseconds; drawn by newIdleDelay.
    int32_t idleDelay = 0;
    TStopwatch followClock;

    // idleDelay := 10000 to 39999 ms at random.
    void newIdleDelay();
    void restartIdleClock() { idleClock.restart(); }
};
