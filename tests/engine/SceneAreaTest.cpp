/*
 * Checks the segment geometry and the polygon hit test of scene areas. The segment tests cover
 * touching, collinear and very distant points. The area tests set a point list, optionally split
 * by separators, then read back the closed polygons, the bounding rectangle and the reference
 * point before asking contains about single points.
 */
#include <gtest/gtest.h>

#include "engine/SceneArea.h"
#include "engine/Segments.h"

namespace {

constexpr TPoint kSep = TSceneArea::kSeparator;

TEST(SegmentsTest, TouchingAndOverlappingSegmentsIntersect) {
    struct TRow {
        const char* name;
        TPoint p1, p2, p3, p4;
        bool intersect;
    };
    // The far row has coordinate differences of 4000000000, which do not fit a 32-bit int.
    const TRow rows[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"shared end point", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, true},
        {"end on the other segment", {0, 0}, {10, 0}, {5, 0}, {5, 10}, true},
        {"collinear apart", {0, 0}, {10, 0}, {11, 0}, {20, 0}, false},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        {"apart", {0, 0}, {10, 10}, {20, 0}, {11, 9}, false},
        {"far coordinates", {-2000000000, 0}, {2000000000, 0}, {0, -2000000000}, {0, 2000000000}, true},
    };
    for (const TRow& row : rows) EXPECT_EQ(segmentsIntersect(row.p1, row.p2, row.p3, row.p4), row.intersect) << row.name;
    // The result is the sign of the cross product: 10 * 5 - 0 * 5 = 50 gives 1, and -50 gives -1.
    EXPECT_EQ(orientation({0, 0}, {10, 0}, {5, 5}), 1);
    EXPECT_EQ(orientation({0, 0}, {10, 0}, {5, -5}), -1);
    EXPECT_EQ(orientation({0, 0}, {10, 0}, {20, 0}), 0);
    // The third argument is the tested point. Only the box counts: (10,0) is far from the diagonal
    // but on the box's edge.
    EXPECT_TRUE(inSegmentBox({10, 10}, {0, 0}, {10, 0}));
    EXPECT_FALSE(inSegmentBox({10, 10}, {0, 0}, {11, 0}));
}

TEST(SceneAreaTest, ATriangleIsHitInsideOnly) {
    TSceneArea area;
    area.set({{10, 10}, {50, 10}, {10, 50}});
    // The reference lies near the second corner (50,10), inside because 47 + 11 = 58 is below the
    // slanted side's 60.
    EXPECT_EQ(area.referencePoint().x, 47);
    EXPECT_EQ(area.referencePoint().y, 11);
    EXPECT_TRUE(rectEquals(area.boundingRect(), TRect{10, 10, 50, 50}));
    EXPECT_TRUE(area.contains({20, 20}));
    // This point is within the bounding rectangle, but 45 + 45 = 90 puts it beyond the slanted
    // side.
    EXPECT_FALSE(area.contains({45, 45}));
    EXPECT_FALSE(area.contains({60, 20}));
}

TEST(SceneAreaTest, PolygonsAreClosedByTheirFirstPoint) {
    TSceneArea area;
    area.set({{0, 0}, {10, 0}, {10, 10}, kSep, {20, 20}, {30, 20}, {30, 30}, kSep});
    const std::vector<TAreaPoint>& points = area.points();
    ASSERT_EQ(points.size(), 8u);
    const bool starts[] = {true, false, false, false, true, false, false, false};
    const TPoint at[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 20}, {30, 20}, {30, 30}, {20, 20}};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].startsPolygon, starts[i]) << i;
        EXPECT_EQ(points[i].x, at[i].x) << i;
        EXPECT_EQ(points[i].y, at[i].y) << i;
    }
    EXPECT_TRUE(rectEquals(area.boundingRect(), TRect{0, 0, 30, 30}));
    EXPECT_TRUE(area.contains({8, 2}));
    EXPECT_TRUE(area.contains({28, 22}));
    // Inside the common bounding rectangle, yet between the two polygons.
    EXPECT_FALSE(area.contains({15, 15}));
}

TEST(SceneAreaTest, FewerThanThreePointsChangeNothing) {
    TSceneArea area;
    area.setBoundingRect(TRect{0, 0, 9, 9});
    // Two points enclose nothing, so the rectangle set before stays and decides the hits, with 9
    // as its last column.
    area.set({{100, 100}, {200, 200}});
    EXPECT_TRUE(area.points().empty());
    EXPECT_TRUE(area.contains({5, 5}));
    EXPECT_FALSE(area.contains({10, 5}));
}

TEST(SceneAreaTest, APolygonWithoutAnInsideReferenceIsNotInverted) {
    // A spike at its second corner too thin for any point around it to lie inside.
    TSceneArea thin;
    thin.set({{0, 1}, {200, 0}, {0, 2}, {-50, 50}, {-50, -50}});
    // The bounding rectangle starts at (-50,-50), so this reference is one step outside it and
    // hits must be judged from an outside point.
    EXPECT_EQ(thin.referencePoint().x, -51);
    EXPECT_EQ(thin.referencePoint().y, -51);
    EXPECT_TRUE(thin.contains({-20, 1}));
    EXPECT_TRUE(thin.contains({-40, 30}));
    EXPECT_FALSE(thin.contains({100, 40}));
    EXPECT_FALSE(thin.contains({100, -40}));

    // Around (-1,-1), which the search must not take for an outside point.
    TSceneArea negative;
    negative.set({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}});
    EXPECT_TRUE(negative.contains({0, 0}));
    EXPECT_TRUE(negative.contains({-1, -1}));
    EXPECT_FALSE(negative.contains({30, 0}));
}

}  // namespace
