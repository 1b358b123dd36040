/*
 * Checks walking on a screen: border crossings, path search over linked way points, stepping along
 * a path and the scale of a person by height. The fixture builds a small game with one screen; a
 * test adds points, links and borders to its records and then calls enter, which hands them to the
 * way system. After that planPath or setStraight sets the route, and step moves a position along
 * it until it returns true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/WaySystem.h"
#include "fixtures/GameBuilder.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

class WaySystemTest : public ::testing::Test {
protected:
    // A size of -1 gives the point no say in the scale table.
    TDataRef point(TPoint p, int size = -1) { return build.addPoint(screen, p, size); }
    // Links run one way only. Tests that need to walk back use build.connect instead.
    void link(TDataRef& from, TDataRef& to) { from.setLink(XmlId::PointRelations, to); }
    // This changes only the screen record. The way system takes the new border with the next
    // setScreen or enter.
    void border(const std::vector<TPoint>& points) { screen.setPoints(XmlId::ScreenBorderPoints, points); }
    // The way system on the screen, standing at start.
    void enter(TPoint start) {
        ways.setScreen(screen);
        TDataRefList points;
        screen.getLinkList(XmlId::ScreenPoints, points);
        ways.setPoints(points, start);
    }
    std::vector<std::string> pathNames() const {
        std::vector<std::string> names;
        for (const TDataRef& record : ways.getPath()) names.push_back(record.getName());
        return names;
    }

    // Members are built in this order: the builder needs the game, and the screen needs the
    // builder.
    TKorvantineAdventure game;
    TGameBuilder build{game};
    TDataRef screen = build.addScreen("S", "s.png", TPoint{640, 480});
    TWaySystem ways;
};

const std::vector<TPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST_F(WaySystemTest, SegmentsThatTouchTheBorderCrossIt) {
    struct TRow {
        TPoint a, b;
        bool crosses;
    };
    // Touching counts as crossing, even for a segment that is a single point on the edge or ends
    // in a corner. A segment in line with an edge but beyond its end, 200 to 300 on x = 100, does
    // not cross.
    const TRow rows[] = {
        {{50, 50}, {150, 50}, true},   {{50, 50}, {60, 60}, false},   {{50, 50}, {100, 60}, true},
        {{100, 50}, {100, 50}, true},  {{-5, -5}, {0, 0}, true},      {{-5, 50}, {-1, 50}, false},
        {{100, 200}, {100, 300}, false}, {{100, -10}, {100, 200}, true},
    };
    border(kSquare);
    EXPECT_TRUE(ways.setScreen(screen));
    enter(TPoint{50, 50});
    for (const TRow& row : rows)
        EXPECT_EQ(ways.crossesBorder(row.a, row.b), row.crosses) << row.a.x << "," << row.a.y << " " << row.b.x;
}

TEST_F(WaySystemTest, PolygonsSplitBySeparatorsFormRingsWithoutABridge) {
    // The point at -10000, -10000 separates two squares.
    border({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-10000, -10000}, {100, 0}, {110, 0}, {110, 10}, {100, 10}});
    enter(TPoint{50, 50});
    // If the squares were joined, an edge from 0, 10 to 100, 0 would pass through 50, 5 and cut
    // this segment.
    EXPECT_FALSE(ways.crossesBorder(TPoint{50, 0}, TPoint{50, 10}));
    EXPECT_TRUE(ways.crossesBorder(TPoint{5, 5}, TPoint{5, 20}));
    EXPECT_TRUE(ways.crossesBorder(TPoint{105, 5}, TPoint{105, 20}));
}

TEST_F(WaySystemTest, FewBorderPointsGiveNoBorderButTwoStillMakeAWall) {
    border({{0, 50}, {100, 50}});
    // Two points are too few for setScreen to report a border, but the line between them still
    // blocks. With one point nothing blocks.
    EXPECT_FALSE(ways.setScreen(screen));
    enter(TPoint{0, 0});
    EXPECT_TRUE(ways.crossesBorder(TPoint{50, 0}, TPoint{50, 100}));
    border({{0, 50}});
    enter(TPoint{0, 0});
    EXPECT_FALSE(ways.crossesBorder(TPoint{0, 0}, TPoint{0, 100}));
}

TEST_F(WaySystemTest, NearestPointTakesTheFirstOfEqualDistances) {
    TDataRef a = point({0, 0});
    a.setName("A");
    point({20, 0}).setName("B");
    enter(TPoint{-1, -1});
    // Both points lie at a squared distance of 100 + 25 = 125, so the one added first wins. One
    // pixel further right B is nearer, 106 against 146.
    EXPECT_EQ(ways.nearestPoint(TPoint{10, 5}).getName(), "A");
    EXPECT_EQ(ways.nearestPoint(TPoint{11, 5}).getName(), "B");
}

TEST_F(WaySystemTest, TheDirectEdgeBeatsTheLongerWayRound) {
    TDataRef a = point({0, 0}), b = point({100, 0}), c = point({100, 100});
    a.setName("A");
    b.setName("B");
    c.setName("C");
    link(a, b);
    link(b, c);
    link(a, c);
    enter(TPoint{0, 0});
    // A target of -1, -1 means there is none beyond the last point, so the destination is C
    // itself. The direct edge is about 141 long, the way over B 200.
    EXPECT_TRUE(ways.planPath(c, TPoint{0, 0}, TPoint{-1, -1}));
    EXPECT_EQ(pathNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(ways.getDestination().x, 100);
}

TEST_F(WaySystemTest, APersonHeadingForAPointTurnsBackAtOnce) {
    TDataRef a = point({0, 0}), b = point({100, 0}), c = point({200, 0});
    a.setName("A");
    b.setName("B");
    c.setName("C");
    build.connect(a, b);
    build.connect(b, c);
    enter(TPoint{0, 0});
    ASSERT_TRUE(ways.planPath(c, TPoint{0, 0}, TPoint{-1, -1}));
    TFloatPoint pos{0, 0};
    int dir = -1;
    EXPECT_FALSE(ways.step(pos, dir, 100));
    EXPECT_FALSE(ways.step(pos, dir, 50));
    // The steps of 100 and 50 have passed B and stopped at 150, 0, so index 2 names C as the point
    // walked to.
    ASSERT_EQ(ways.getPathIndex(), 2);
    EXPECT_TRUE(ways.planPath(a, TPoint{150, 0}, TPoint{-1, -1}));
    // The new path starts with B and not with C, so the person does not first finish the leg to C.
    EXPECT_EQ(pathNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(ways.step(pos, dir, 10));
    EXPECT_EQ(dir, 180);
    EXPECT_FLOAT_EQ(pos.x, 140);
}

TEST_F(WaySystemTest, AStraightWalkReportsItsDirectionOnceAndArrivesExactly) {
    enter(TPoint{0, 0});
    ways.setStraight(TPoint{100, 0});
    TFloatPoint pos{0, 0};
    int dir = -1;
    EXPECT_FALSE(ways.step(pos, dir, 10));
    // Straight right is reported as 360.
    EXPECT_EQ(dir, 360);
    EXPECT_FLOAT_EQ(pos.x, 10);
    // With dir back at -1, a second report during the rest of the walk would show.
    dir = -1;
    int steps = 1;
    while (!ways.step(pos, dir, 10.3f)) ++steps;
    // At 10 there are 90 left. Eight steps of 10.3 make 82.4, and the ninth arrives, which ends
    // the loop before it is counted; the first step makes the count 9.
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(dir, -1);
    // Exact equality is meant here: arriving sets the position to the target instead of adding up
    // the steps.
    EXPECT_EQ(pos.x, 100.0f);
    EXPECT_EQ(pos.y, 0.0f);
}

TEST_F(WaySystemTest, AStepStopsAtTheWayPointAndTheNextLegReportsItsDirection) {
    TDataRef a = point({0, 0}), b = point({100, 0}), c = point({100, 50});
    link(a, b);
    link(b, c);
    enter(TPoint{0, 0});
    ASSERT_TRUE(ways.planPath(c, TPoint{0, 0}, TPoint{-1, -1}));
    TFloatPoint pos{0, 0};
    int dir = -1;
    // The step is longer than the leg, but the remaining 100 is not carried round the corner.
    EXPECT_FALSE(ways.step(pos, dir, 200));
    EXPECT_EQ(dir, 360);
    EXPECT_EQ(pos.x, 100.0f);
    EXPECT_FALSE(ways.step(pos, dir, 10));
    // The y axis points down, so walking towards larger y is 270.
    EXPECT_EQ(dir, 270);
    EXPECT_TRUE(ways.step(pos, dir, 100));
    EXPECT_EQ(pos.y, 50.0f);
}

TEST_F(WaySystemTest, APathBeyondTheGraphEndsAtTheFirstPointThatSeesTheTarget) {
    // A wall at x = 50 from y = -100 to 100: the walk goes round below it.
    border({{50, -100}, {51, -100}, {51, 100}, {50, 100}});
    TDataRef a = point({0, 0}), b = point({0, 150}), c = point({100, 150}), d = point({100, 0});
    a.setName("A");
    b.setName("B");
    c.setName("C");
    d.setName("D");
    build.connect(a, b);
    build.connect(b, c);
    build.connect(c, d);
    enter(TPoint{10, 10});
    // The start is close to A but on none of the points, so the search has to choose a first point
    // in sight.
    EXPECT_FALSE(ways.isOnWaypoint());
    const TPoint target{90, 20};
    // The nearest point to the target is D, at a squared distance of 100 + 400 = 500. The path
    // still ends at C, because the line from there to the target stays right of the wall.
    ASSERT_TRUE(ways.planPath(ways.nearestPoint(target), TPoint{10, 10}, target));
    // A is skipped: B is seen from the start; C already sees the target.
    EXPECT_EQ(pathNames(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(ways.getDestination().x, 90);
    TFloatPoint pos{10, 10};
    int dir = -1;
    int steps = 0;
    while (!ways.step(pos, dir, 7) && steps < 1000) ++steps;
    EXPECT_EQ(pos.x, 90.0f);
    EXPECT_EQ(pos.y, 20.0f);
}

TEST_F(WaySystemTest, AFailedSearchClearsTheOldPath) {
    TDataRef a = point({0, 0}), b = point({100, 0}), lone = point({300, 300});
    build.connect(a, b);
    enter(TPoint{0, 0});
    ASSERT_TRUE(ways.planPath(b, TPoint{0, 0}, TPoint{-1, -1}));
    // The lone point has no links, so no path leads to it. The path planned before must not
    // survive the failure.
    EXPECT_FALSE(ways.planPath(lone, TPoint{0, 0}, TPoint{-1, -1}));
    EXPECT_TRUE(ways.getPath().empty());
    EXPECT_EQ(ways.getDestination().x, -1);
    TFloatPoint pos{0, 0};
    int dir = -1;
    // Without a path, step reports arrival at once and leaves the position alone.
    EXPECT_TRUE(ways.step(pos, dir, 10));
    EXPECT_EQ(pos.x, 0.0f);
    // Off the graph now, the next plan starts from the nearest point in sight.
    EXPECT_TRUE(ways.planPath(b, TPoint{0, 0}, TPoint{-1, -1}));
}

TEST_F(WaySystemTest, CoincidentPointsGiveAPathOfLengthZero) {
    TDataRef a = point({10, 10}), b = point({10, 10}), c = point({10, 10}), far = point({400, 10});
    a.setName("A");
    b.setName("B");
    c.setName("C");
    link(a, far);
    link(far, c);
    link(a, b);
    link(b, c);
    enter(TPoint{10, 10});
    ASSERT_TRUE(ways.planPath(c, TPoint{10, 10}, TPoint{-1, -1}));
    // The way over far is 780 long, the one over B has length 0. Edges of no length have to count
    // as real links for this path to be found.
    EXPECT_EQ(pathNames(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(DirectionOfTest, DegreesCountCounterClockwiseFromTheRight) {
    struct TRow {
        float dx, dy;
        int degrees;
    };
    // Negative dy points up. Exactly right gives 360, while a slight rise of about half a degree
    // gives 0, so the two can be told apart. No movement at all gives 270.
    const TRow rows[] = {{1, -1, 45},  {-1, -1, 135}, {-1, 1, 225},  {1, 1, 315}, {1, 0, 360},
                         {-1, 0, 180}, {0, 0, 270},   {0, -5, 90},   {0, 5, 270}, {100, -1, 0}};
    for (const TRow& row : rows) EXPECT_EQ(directionOf(row.dx, row.dy), row.degrees) << row.dx << "," << row.dy;
}

TEST_F(WaySystemTest, TheScaleTableFollowsThePointSizes) {
    point({5, 100}, 50);
    // Of two points at the same height the first one counts, so the size 10 added next has no
    // effect.
    point({9, 300}, 100);
    point({7, 300}, 10);
    point({1, 200}, -1);
    enter(TPoint{-1, -1});
    ways.setScreenHeight(400);
    struct TRow {
        int y, scale;
    };
    // Between the sized points the scale rises by 50 over 200 rows, so row 200 gets 75. The slope
    // goes on below the last point: 99 rows add 24.75, rounded to 125. Rows outside 0 to 399 give
    // 100.
    const TRow rows[] = {{0, 24}, {100, 50}, {200, 75}, {300, 100}, {399, 125}, {400, 100}, {-1, 100}};
    for (const TRow& row : rows) EXPECT_EQ(ways.scaleAt(TPoint{0, row.y}), row.scale) << row.y;
}

TEST_F(WaySystemTest, ScalesAreClampedBetweenPointsAndASingleSizeIsKeptAboveOne) {
    point({0, 10}, 5);
    point({0, 20}, 300);
    enter(TPoint{-1, -1});
    ways.setScreenHeight(100);
    // The sizes rise by 29.5 a row, so both ends run far out of range and are held at 1 and 200.
    EXPECT_EQ(ways.scaleAt(TPoint{0, 0}), 1);
    EXPECT_EQ(ways.scaleAt(TPoint{0, 99}), 200);

    TDataRef other = build.addScreen("T", "t.png", TPoint{10, 10});
    struct TRow {
        int size, scale;
    };
    // A single size applies at any height and may exceed 200, but values below 1 become 1.
    const TRow rows[] = {{250, 250}, {0, 1}, {-7, 1}};
    for (const TRow& row : rows) {
        TDataRef only = build.addPoint(other, TPoint{0, 5}, row.size);
        // The list holds just the newest point, although the screen record gathers one more with
        // each row.
        TDataRefList points;
        points.add(only);
        ways.setPoints(points, TPoint{-1, -1});
        ways.setScreenHeight(50);
        EXPECT_EQ(ways.scaleAt(TPoint{0, 40}), row.scale) << row.size;
    }
}

}  // namespace
