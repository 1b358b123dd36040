#pragma once

#include <cstdint>

// A periodic multimedia timer whose ticks are taken by the thread that set it, instead of
// being called on a thread of the timer's own: the ticks fall every interval milliseconds
// of the current clock, the first one an interval after start, and waitForTick hands them
// out one at a time, in order, late ones at once. Used by one thread.
class TPeriodicTimer {
public:
    // Starts the ticks; an interval of 0 counts as 1 ms.
    void start(uint32_t intervalMs);
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }

    // Waits until the next tick is due, at most timeoutMs: true, and the schedule moves on
    // by one interval, when it is due; false when the wait ran out or the timer is stopped.
    bool waitForTick(uint32_t timeoutMs);

private:
    bool running_ = false;
    uint32_t interval_ = 1;
    uint32_t next_ = 0;  // the clock's time of the next tick
};
