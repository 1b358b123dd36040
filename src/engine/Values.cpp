/*
 * Compares, computes and randomises integers for the game's values. Sums are done in 64 bits and
 * then cut to 32, so large results wrap round instead of overflowing, and a refused operation
 * leaves the caller's result untouched.
 */
#include "engine/Values.h"

#include <cstdint>

#include "base/Log.h"
#include "schema/KorvantineAdventure.h"

namespace {

int wrap(int64_t value) {
    // Keeps the low 32 bits: 2147483647 + 1 comes out as -2147483648.
    return static_cast<int>(static_cast<uint32_t>(value));
}

}  // namespace

bool compareValues(int comparison, int a, int b) {
    switch (comparison) {
        case 0: return a == b;
        case 1: return a != b;
        case 2: return a <= b;
        case 3: return a < b;
        case 4: return a >= b;
        case 5: return a > b;
        default: return true;
    }
}

bool computeValue(int operation, int a, int b, int& result) {
    const int64_t wideA = a;
    const int64_t wideB = b;
    switch (operation) {
        case 0: result = b; return true;
        case 1: result = wrap(wideA + wideB); return true;
        case 2: result = wrap(wideA - wideB); return true;
        case 3: result = wrap(wideA * wideB); return true;
        case 4:
            if (b == 0) {
                logLine("Value cannot be divided by zero");
                return false;
            }
            // The wide division also covers INT_MIN / -1, whose quotient does not fit an int and
            // wraps back to INT_MIN.
            result = wrap(wideA / wideB);
            return true;
        default: return false;
    }
}

void setRandomValue(TDataRef& value, int min, int max) {
    // Widened first, because the size of the full int range does not fit an int.
    if (static_cast<int64_t>(max) - min + 1 == 0) {
        logLine("Random value has an empty range: " + value.getName());
        return;
    }
    TKorvantineAdventure::setRandomValueInt(value, min, max);
}
