#pragma once

#include <cstdint>

struct TFloatPoint;

// A pixel position.
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;

    TPoint& operator+=(const TPoint& d) {
        x += d.x;
        y += d.y;
        return *this;
    }
    TPoint& operator-=(const TPoint& d) {
        x -= d.x;
        y -= d.y;
        return *this;
    }
    TPoint operator+(const TPoint& d) const { return {x + d.x, y + d.y}; }
    TPoint operator-(const TPoint& d) const { return {x - d.x, y - d.y}; }

    // Each coordinate truncated toward zero; NaN becomes 0 and values beyond the int range
    // the nearest int, where a plain conversion would be undefined.
    void fromFloatPoint(const TFloatPoint& f);
};

bool pointEquals(const TPoint& a, const TPoint& b);

// A position with fractions (walking, particles).
struct TFloatPoint {
    float x = 0.0f;
    float y = 0.0f;

    void fromPoint(const TPoint& p) {
        x = static_cast<float>(p.x);
        y = static_cast<float>(p.y);
    }
    // Exact comparison, no tolerance.
    bool equals(const TPoint& p) const {
        return static_cast<float>(p.x) == x && static_cast<float>(p.y) == y;
    }
};
