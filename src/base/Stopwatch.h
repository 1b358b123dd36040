#pragma once

#include <cstdint>

// A millisecond stopwatch on the process clock. Its start is 64 bits wide so that shift can
// move it by any amount, while elapsed works modulo 2^32 and so survives the clock's wrap.
class TStopwatch {
public:
    TStopwatch();
    virtual ~TStopwatch() = default;

    // Milliseconds since the (shifted) start; negative while a forward shift is not used up.
    int32_t elapsed() const;
    // Starts again from now; answers the new start value.
    int32_t restart();
    // Moves the start: +n discounts a pause of n ms, -n makes it report n ms more.
    void shift(int64_t amount);
    // Spins, without sleeping, until at least ms milliseconds have elapsed.
    void waitUntil(double ms) const;

private:
    uint64_t start_;
};
