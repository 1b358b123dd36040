/*
 * Serves one process-wide millisecond clock through a borrowed pointer, which starts at the steady
 * system clock and can be swapped.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace {

class TSystemClock : public TClock {
public:
    uint32_t milliseconds() const override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits: after 4294967295 comes 0.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
};

const TSystemClock systemClock;
const TClock* installedClock = &systemClock;

}  // namespace

const TClock& currentClock() {
    return *installedClock;
}

void setClock(const TClock* clock) {
    installedClock = clock ? clock : &systemClock;
}
