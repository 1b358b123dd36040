/*
 * Converts float positions to pixel positions with clamping, and compares pixel positions exactly.
 */
#include "base/Point.h"

#include <cmath>
#include <limits>

namespace {

int32_t truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int32_t>::min());
    // 2^31 as a float: every float below it converts safely.
    constexpr float kAboveHighest = 2147483648.0f;
    if (value < kLowest) return std::numeric_limits<int32_t>::min();
    // The highest int has no exact float, hence >= against 2^31: 3e9 gives 2147483647, while -2.7
    // passes both tests and becomes -2.
    if (value >= kAboveHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

void TPoint::fromFloatPoint(const TFloatPoint& f) {
    x = truncateToInt(f.x);
    y = truncateToInt(f.y);
}

bool pointEquals(const TPoint& a, const TPoint& b) {
    return a.x == b.x && a.y == b.y;
}
