#pragma once

#include <cmath>
#include <limits>

// Truncates toward zero like a C cast, but saturates at the int range and maps NaN to 0, so that
// values from game data never make the conversion undefined.
inline int truncateToInt(float value) {
    // 2^31 is exact as a float; every float below it converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
