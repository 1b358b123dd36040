#pragma once

#include <cstdint>

#include "base/Point.h"

// A rectangle with inclusive bounds: width = right - left + 1, and a point on an edge is inside.
struct TRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    void set(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom) {
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
    }
    bool contains(const TPoint& p) const {
        return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
    }
    void offset(const TPoint& d) {
        left += d.x;
        right += d.x;
        top += d.y;
        bottom += d.y;
    }
};

inline bool rectEquals(const TRect& a, const TRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
