/*
 * Pins down the edge cases of the small geometry helpers and of the integer-to-text conversion.
 * The tests cover which points count as inside a rectangle, how float coordinates become 32-bit
 * integers, and which comparisons are exact. Each test builds its own values and shares no state
 * with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/IntToString.h"
#include "base/Point.h"
#include "base/Rect.h"

TEST(PointRectTest, IntToStringWritesPlainDecimals) {
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(42), "42");
    EXPECT_EQ(intToString(-1), "-1");
    // The minimum has no positive counterpart in int, so a conversion that simply negates its
    // argument would overflow here.
    EXPECT_EQ(intToString(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(PointRectTest, ContainsIncludesEveryEdge) {
    TRect rect;
    rect.set(10, 20, 30, 40);
    for (TPoint corner : {TPoint{10, 20}, TPoint{30, 20}, TPoint{10, 40}, TPoint{30, 40}})
        EXPECT_TRUE(rect.contains(corner)) << corner.x << "," << corner.y;
    for (TPoint outside : {TPoint{9, 30}, TPoint{31, 30}, TPoint{20, 19}, TPoint{20, 41}})
        EXPECT_FALSE(rect.contains(outside)) << outside.x << "," << outside.y;
    rect.offset({-10, 5});
    EXPECT_TRUE(rectEquals(rect, TRect{0, 25, 20, 45}));
}

TEST(PointRectTest, FromFloatPointTruncatesTowardZeroAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        TFloatPoint in;
        TPoint out;
    };
    // The 3e9 row lies beyond 2147483647: a plain cast of such a float is undefined, so the limits
    // have to be applied before converting.
    const Row rows[] = {
        {{2.9f, -2.9f}, {2, -2}},
        {{-0.5f, 0.5f}, {0, 0}},
        {{nan, 3.0f}, {0, 3}},
        {{inf, -inf}, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
        {{3e9f, -3e9f}, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
    };
    for (const Row& row : rows) {
        TPoint p;
        p.fromFloatPoint(row.in);
        EXPECT_TRUE(pointEquals(p, row.out)) << row.in.x << "," << row.in.y << " -> " << p.x << "," << p.y;
    }
}

TEST(PointRectTest, FloatPointEqualsHasNoTolerance) {
    TFloatPoint f{2.0001f, 3.0f};
    // Truncation would turn 2.0001 into 2, so this fails if equals compares converted integers.
    EXPECT_FALSE(f.equals({2, 3}));
    f.fromPoint({2, 3});
    EXPECT_TRUE(f.equals({2, 3}));
    EXPECT_TRUE(pointEquals(TPoint{1, 2} + TPoint{3, 4} - TPoint{1, 1}, TPoint{3, 5}));
}
