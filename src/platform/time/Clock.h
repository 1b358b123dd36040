#pragma once

#include <cstdint>

// The process-wide millisecond clock. Like the multimedia timer it replaces, its value wraps
// around at 2^32 (about 49.7 days), so users subtract in unsigned 32-bit arithmetic.
class TClock {
public:
    virtual ~TClock() = default;
    // Milliseconds since an arbitrary, fixed origin; never goes backwards (modulo 2^32).
    virtual uint32_t milliseconds() const = 0;
};

// The clock every timer in the program reads: the monotonic system clock unless a test
// installed another one.
const TClock& currentClock();

// Replaces the clock (borrowed: it must outlive its use); nullptr restores the system clock.
void setClock(const TClock* clock);
