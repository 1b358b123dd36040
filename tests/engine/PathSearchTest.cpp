/*
 * Checks the way system's planned paths against two slower searches on seeded random graphs. One
 * test computes all pairwise distances with Floyd-Warshall and expects a path exactly where a
 * distance exists, made of real links, without repeats and equally short. The other runs a
 * depth-first search on small graphs and expects the very same points in the same order, which
 * also pins the choice among equally short paths. Both first swap the start for the first point at
 * its position, because planning receives a position, not a point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "engine/WaySystem.h"
#include "fixtures/GameBuilder.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// A quarter of the largest value, so the sum of two unreachable distances in allDistances still
// fits. Edge lengths are not negative, so an entry without a path keeps exactly this value.
constexpr long long kUnreachable = std::numeric_limits<long long>::max() / 4;

// A random directed graph of way points on a borderless screen, written into the store.
struct TRandomGraph {
    TKorvantineAdventure game;
    TGameBuilder build{game};
    TDataRef screen = build.addScreen("S", "s.png", TPoint{640, 480});
    std::vector<TDataRef> points;

    TRandomGraph(int count, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(0, 500);
        for (int i = 0; i < count; ++i) {
            // Now and then a point on top of an earlier one: edges of length zero.
            TPoint p{coordinate(random), coordinate(random)};
            // Testing i > 0 first keeps the modulo from dividing by the size of an empty vector.
            if (i > 0 && random() % 8 == 0) p = points[random() % points.size()].getPoint(XmlId::PointPosition);
            points.push_back(build.addPoint(screen, p, -1));
        }
        TDataRef other = build.addScreen("O", "o.png", TPoint{10, 10});
        TDataRef foreign = build.addPoint(other, TPoint{coordinate(random), coordinate(random)}, -1);
        TDataRef gone = build.addPoint(other, TPoint{0, 0}, -1);
        // Above 12 points the chance shrinks with the count, so a point keeps about four outgoing
        // links: with 100 points, 0.04 * 99 = 3.96.
        const double density = count <= 12 ? 0.3 : 4.0 / count;
        std::bernoulli_distribution edge(density);
        for (TDataRef& from : points) {
            for (TDataRef& to : points)
                if (from != to && edge(random)) from.setLink(XmlId::PointRelations, to);
            if (random() % 10 == 0) from.setLink(XmlId::PointRelations, gone);
            if (random() % 10 == 0) from.setLink(XmlId::PointRelations, foreign);
        }
        // The foreign point leads back, so a route can leave the screen and return. The other
        // point is deleted last because the links to it are set while it still exists.
        foreign.setLink(XmlId::PointRelations, points[random() % points.size()]);
        gone.deleteObject();
    }
    TDataRefList list() const {
        TDataRefList out;
        screen.getLinkList(XmlId::ScreenPoints, out);
        return out;
    }
};

// Floyd-Warshall over the graph's truncated edge lengths.
std::vector<std::vector<long long>> allDistances(const TWayGraph& graph) {
    const size_t n = static_cast<size_t>(graph.count());
    std::vector<std::vector<long long>> d(n, std::vector<long long>(n, kUnreachable));
    for (size_t i = 0; i < n; ++i) {
        d[i][i] = 0;
        const TPoint from = graph.node(static_cast<int>(i)).position;
        for (const TWayGraph::TEdge& e : graph.node(static_cast<int>(i)).edges) {
            const TPoint to = graph.node(e.to).position;
            const double dx = to.x - from.x, dy = to.y - from.y;
            // Each edge is truncated by itself, so a step of (1, 1) counts 1, not 1.41. lengthOf
            // and TUnprunedSearch truncate the same way, which makes their totals comparable.
            const long long length = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
            d[i][static_cast<size_t>(e.to)] = std::min(d[i][static_cast<size_t>(e.to)], length);
        }
    }
    // k must be the outermost loop: after its round, d[i][j] is the shortest length with only
    // points 0 to k in between.
    for (size_t k = 0; k < n; ++k)
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);
    return d;
}

// The search as first designed: depth-first over simple paths, nearest to the goal first,
// cut only by the best path found, read straight from the records.
class TUnprunedSearch {
public:
    std::vector<TDataRef> path;

    // Use a new object for each search, since best_ and path are not reset here.
    bool run(const TDataRef& start, const TDataRef& goal) {
        goal_ = goal;
        goalPoint_ = goal.getPoint(XmlId::PointPosition);
        return visit(start);
    }

private:
    // Returns whether a better path was found by way of node. A node already on the stack is
    // refused before the push, which keeps paths simple and every push matched by a pop.
    bool visit(const TDataRef& node) {
        for (const TDataRef& on : stack_)
            if (on == node) return false;
        stack_.push_back(node);
        bool found = false;
        if (node == goal_) {
            // Only a strictly shorter path replaces the best, so the first of several equals
            // stays.
            if (best_ == -1 || current_ < best_) {
                best_ = current_;
                path = stack_;
                found = true;
            }
        } else if (best_ == -1 || current_ < best_) {
            TDataRefList neighbours;
            node.getLinkList(XmlId::PointRelations, neighbours);
            neighbours.sortBy([this](const TDataRefEntry& a, const TDataRefEntry& b) {
                return manhattan(a.getRef()) < manhattan(b.getRef());
            });
            const TPoint here = node.getPoint(XmlId::PointPosition);
            for (int i = 0; i < neighbours.count(); ++i) {
                const TDataRef next = neighbours.at(i);
                if (next.isNull()) continue;
                const TPoint there = next.getPoint(XmlId::PointPosition);
                const double dx = there.x - here.x, dy = there.y - here.y;
                const int length = static_cast<int>(std::sqrt(dx * dx + dy * dy));
                // Ties are cut as well: with best_ at 50 and current_ at 30, a step of 20 is
                // skipped.
                if (best_ != -1 && current_ + length >= best_) continue;
                current_ += length;
                // The call stands before found, since the other order would skip it once a path is
                // found.
                found = visit(next) || found;
                current_ -= length;
            }
        }
        stack_.pop_back();
        return found;
    }
    int manhattan(const TDataRef& p) const {
        const TPoint q = p.getPoint(XmlId::PointPosition);
        return std::abs(q.x - goalPoint_.x) + std::abs(q.y - goalPoint_.y);
    }

    TDataRef goal_;
    TPoint goalPoint_;
    std::vector<TDataRef> stack_;
    // -1 means no path yet. 0 cannot serve, because points on the same spot give real paths of
    // length 0.
    int best_ = -1;
    int current_ = 0;
};

bool lists(const TDataRef& from, const TDataRef& to) {
    TDataRefList relations;
    from.getLinkList(XmlId::PointRelations, relations);
    for (int i = 0; i < relations.count(); ++i)
        if (relations.at(i) == to) return true;
    return false;
}

long long lengthOf(const std::vector<TDataRef>& path) {
    long long total = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const TPoint a = path[i - 1].getPoint(XmlId::PointPosition), b = path[i].getPoint(XmlId::PointPosition);
        const double dx = b.x - a.x, dy = b.y - a.y;
        total += static_cast<long long>(std::sqrt(dx * dx + dy * dy));
    }
    return total;
}

// Plans from the way point start stands on to goal; the way system answers the path.
bool plan(TWaySystem& ways, const TRandomGraph& graph, const TDataRef& start, const TDataRef& goal,
          std::vector<TDataRef>& path) {
    // A new way system for each plan keeps earlier trials from influencing it. The path is read
    // even when planning fails, so the caller can check that it is empty.
    TWaySystem fresh;
    ways = fresh;
    ways.setScreen(graph.screen);
    ways.setPoints(graph.list(), start.getPoint(XmlId::PointPosition));
    const bool found = ways.planPath(goal, start.getPoint(XmlId::PointPosition), TPoint{-1, -1});
    path = ways.getPath();
    return found;
}

// The way point a person put at p stands on: the first one there.
TDataRef standingPoint(const TRandomGraph& graph, const TDataRef& p) {
    // Of several points on one spot, a position cannot tell which was meant. If points 3 and 7
    // coincide, both yield 3.
    for (const TDataRef& each : graph.points)
        if (pointEquals(each.getPoint(XmlId::PointPosition), p.getPoint(XmlId::PointPosition))) return each;
    return p;
}

TEST(PathSearchTest, PathsAreAsShortAsFloydWarshallFinds) {
    for (const int count : {10, 30, 100, 500}) {
        for (unsigned seed = 1; seed <= (count <= 30 ? 20u : 3u); ++seed) {
            TRandomGraph graph(count, seed);
            TWaySystem ways;
            ways.setScreen(graph.screen);
            ways.setPoints(graph.list(), TPoint{-1, -1});
            // The rows and columns follow this graph's numbering, but the lookups below use the
            // graph that plan has rebuilt, so both builds must number the points alike.
            const std::vector<std::vector<long long>> d = allDistances(ways.graph());
            std::mt19937 pick(seed);
            for (int trial = 0; trial < 10; ++trial) {
                const TDataRef start = standingPoint(graph, graph.points[pick() % graph.points.size()]);
                const TDataRef goal = graph.points[pick() % graph.points.size()];
                if (start == goal) continue;
                std::vector<TDataRef> path;
                const bool found = plan(ways, graph, start, goal, path);
                const long long expected = d[static_cast<size_t>(ways.graph().indexOf(start))]
                                            [static_cast<size_t>(ways.graph().indexOf(goal))];
                ASSERT_EQ(found, expected != kUnreachable) << count << " " << seed << " " << trial;
                if (!found) {
                    EXPECT_TRUE(path.empty());
                    continue;
                }
                ASSERT_EQ(path.front(), start);
                ASSERT_EQ(path.back(), goal);
                for (size_t i = 1; i < path.size(); ++i) {
                    EXPECT_TRUE(lists(path[i - 1], path[i]));
                    for (size_t j = 0; j < i; ++j) EXPECT_NE(path[i], path[j]);
                }
                EXPECT_EQ(lengthOf(path), expected) << count << " " << seed << " " << trial;
            }
        }
    }
}

// The sizes run from 4 points (seed 9) to 12 (seed 8), because the number of simple paths explodes
// on larger graphs. The result of plan is not needed: without a route, both paths are expected to
// be empty.
TEST(PathSearchTest, OnSmallGraphsThePathIsTheOneTheUncutSearchPicks) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandomGraph graph(static_cast<int>(seed % 9) + 4, seed);
        std::mt19937 pick(seed);
        for (int trial = 0; trial < 5; ++trial) {
            const TDataRef start = standingPoint(graph, graph.points[pick() % graph.points.size()]);
            const TDataRef goal = graph.points[pick() % graph.points.size()];
            if (start == goal) continue;
            TWaySystem ways;
            std::vector<TDataRef> path;
            plan(ways, graph, start, goal, path);
            TUnprunedSearch reference;
            reference.run(start, goal);
            EXPECT_EQ(path, reference.path) << seed << " " << trial;
        }
    }
}

}  // namespace
