/*
 * Checks how loose border points, joined only by relations to each other, are turned into ordered
 * polygons. The fixture puts points on one screen and hands their list to the chain code, which
 * takes one closed chain at a time or flattens them all into a single list with a separator after
 * each. Besides clean squares, the tests feed it pairs, lone points, self-links and broken graphs.
 */
#include <gtest/gtest.h>

#include "UpgradeTestGame.h"
#include "schema/upgrade/PointChain.h"
#include "support/LogCapture.h"

namespace {

// Order counts: the same corners begun elsewhere or walked the other way round are not the same.
bool same(const std::vector<TPoint>& a, const std::vector<TPoint>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

class PointChainTest : public ::testing::Test {
protected:
    TDataRef point(TPoint position) { return test.addPoint(screen, XmlId::ScreenBorders, position); }
    // Four points A-B-C-D-A with A at origin, side 10.
    void square(int origin) {
        TDataRef a = point({origin, 0}), b = point({origin + 10, 0}), c = point({origin + 10, 10}),
                 d = point({origin, 10});
        // The order of these calls fixes the walk: A relates to B and then D, B to A and C, C to B
        // and D, D to C and A.
        TUpgradeTestGame::relate(a, b);
        TUpgradeTestGame::relate(b, c);
        TUpgradeTestGame::relate(c, d);
        TUpgradeTestGame::relate(d, a);
    }
    // Gives a fresh list on each call, needed because taking a chain removes its points from the
    // list.
    TDataRefList points() {
        TDataRefList list;
        screen.getLinkList(XmlId::ScreenBorders, list);
        return list;
    }

    // Has to come before screen, whose initialiser already uses it.
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
};

TEST_F(PointChainTest, SquareGivesItsFourCornersWithTheStartLast) {
    square(0);
    TDataRefList list = points();
    std::vector<TPoint> chain;
    ASSERT_TRUE(TPointChain::orderPointChain(list, chain));
    // A's relations are B then D: the second is taken first.
    EXPECT_TRUE(same(chain, {{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    EXPECT_EQ(list.count(), 0);
    // With no points left the call returns false, which is how a caller knows that all chains have
    // been taken.
    EXPECT_FALSE(TPointChain::orderPointChain(list, chain));

    std::vector<TPoint> polygons;
    TPointChain::flattenPolygons(points(), polygons);
    EXPECT_TRUE(same(polygons, {{0, 10}, {10, 10}, {10, 0}, {0, 0}, TPointChain::kSeparator}));
}

TEST_F(PointChainTest, TwoSquaresGiveTwoPolygonsAndAPairIsDropped) {
    square(0);
    square(100);
    TDataRef a = point({500, 500}), b = point({600, 600});
    TUpgradeTestGame::relate(a, b);
    std::vector<TPoint> polygons;
    TPointChain::flattenPolygons(points(), polygons);
    // Each square gives four corners and one separator, so the separators sit at 4 and 9 and the
    // second square begins at 5.
    ASSERT_EQ(polygons.size(), 10u);
    EXPECT_EQ(polygons[4].x, -10000);
    EXPECT_EQ(polygons[9].x, -10000);
    EXPECT_EQ(polygons[5].x, 100);
}

TEST_F(PointChainTest, PointsWithoutTwoRelationsAreSkippedAndSinglePointChainsLoop) {
    // Many points that each close on themselves at once: the walk goes on with the rest
    // without growing the stack, then finds the square.
    for (int i = 0; i < 5000; ++i) {
        TDataRef p = point({i, i});
        // Linking the point to itself twice gives it the two relations a start needs, so it is not
        // skipped but walked and closed at once.
        p.setLink(XmlId::PointRelations, p);
        p.setLink(XmlId::PointRelations, p);
    }
    point({7, 7});
    square(0);
    TDataRefList list = points();
    std::vector<TPoint> chain;
    ASSERT_TRUE(TPointChain::orderPointChain(list, chain));
    EXPECT_EQ(chain.size(), 4u);
}

TEST_F(PointChainTest, MalformedGraphsEndWithALogLine) {
    // A figure 6: A-B-C-D-B, so the walk comes back to B.
    TDataRef a = point({0, 0}), b = point({1, 0}), c = point({2, 0}), d = point({3, 0});
    // A names B twice so that it has two relations and can start the walk that then runs into the
    // loop.
    a.setLink(XmlId::PointRelations, b);
    a.setLink(XmlId::PointRelations, b);
    b.setLink(XmlId::PointRelations, a);
    b.setLink(XmlId::PointRelations, c);
    c.setLink(XmlId::PointRelations, b);
    c.setLink(XmlId::PointRelations, d);
    d.setLink(XmlId::PointRelations, c);
    d.setLink(XmlId::PointRelations, b);
    // A point relating to itself and to a point of another screen.
    TDataRef other = test.addScreen("other");
    TDataRef foreign = test.addPoint(other, XmlId::ScreenPoints, {9, 9});
    TDataRef e = point({5, 5});
    e.setLink(XmlId::PointRelations, foreign);
    e.setLink(XmlId::PointRelations, e);
    TLogCapture log;
    std::vector<TPoint> polygons;
    TPointChain::flattenPolygons(points(), polygons);
    EXPECT_TRUE(log.contains("TPointChain::orderPointChain: point"));
    // Only an upper bound is checked: what matters is that the walk ends and its output stays
    // small.
    EXPECT_LE(polygons.size(), 10u);
}

}  // namespace
