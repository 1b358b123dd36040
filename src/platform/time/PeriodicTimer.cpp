/*
 * Hands out ticks by comparing the current clock with a stored due time and sleeping on the
 * calling thread for the difference.
 */
#include "platform/time/PeriodicTimer.h"

#include <chrono>
#include <thread>

#include "platform/time/Clock.h"

void TPeriodicTimer::start(uint32_t intervalMs) {
    interval_ = intervalMs == 0 ? 1 : intervalMs;
    next_ = currentClock().milliseconds() + interval_;
    running_ = true;
}

bool TPeriodicTimer::waitForTick(uint32_t timeoutMs) {
    if (!running_) return false;
    // The clock wraps at 2^32: the difference read as signed says which comes first.
    const int32_t untilTick = static_cast<int32_t>(next_ - currentClock().milliseconds());
    if (untilTick > static_cast<int32_t>(timeoutMs)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return false;
    }
    if (untilTick > 0) std::this_thread::sleep_for(std::chrono::milliseconds(untilTick));
    // Counted from the due time, not from now: with interval 40, a tick due at 100 but taken at
    // 190 leaves those of 140 and 180 due at once.
    next_ += interval_;
    return true;
}
