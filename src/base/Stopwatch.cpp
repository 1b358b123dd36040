#include "base/Stopwatch.h"

#include "platform/time/Clock.h"

TStopwatch::TStopwatch() : start_(currentClock().milliseconds()) {}

int32_t TStopwatch::elapsed() const {
    // Only the low 32 bits of the start count: start 4294967290 and clock 4 give 10.
    return static_cast<int32_t>(currentClock().milliseconds() - static_cast<uint32_t>(start_));
}

int32_t TStopwatch::restart() {
    start_ = currentClock().milliseconds();
    return static_cast<int32_t>(start_);
}

void TStopwatch::shift(int64_t amount) {
    // A negative amount wraps to a large unsigned value, so the addition moves the start back.
    start_ += static_cast<uint64_t>(amount);
}

void TStopwatch::waitUntil(double ms) const {
    while (elapsed() < ms) {
    }
}
