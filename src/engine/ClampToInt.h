#pragma once

#include <algorithm>
#include <cstdint>

// Sums of coordinates that come from game files are taken in 64 bits and kept in the int range.
inline int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
