// Planning a walk over the way graph of 50, 200 and 500 points, on grids (where many paths
// are equally long) and on random point sets joined to their nearest neighbours, from one
// corner of the graph to the other. Each figure is printed beside Dijkstra's algorithm over
// the same graph measured in the same run, as the ratio "vsDijkstra"; the goal is at most 3
// at 500 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "engine/WaySystem.h"
#include "fixtures/GameBuilder.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// Times the path planner against a plain Dijkstra search on the same graph. A TBenchGraph first
// fills its game with points and joins, through grid or scattered, which also choose start and
// goal. runPlan then loads those points into a TWaySystem, lets the framework time planPath, and
// afterwards times equal rounds of both searches for the ratio. The point builder must run before
// enter, because enter reads the start it has set.
constexpr int kGridSpacing = 20;
constexpr int kNeighbours = 4;
constexpr int kReferenceRounds = 200;

class TBenchGraph {
public:
    TKorvantineAdventure game;
    TGameBuilder build{game};
    // Members are initialised in the order they stand: the builder needs the game, and the screen
    // needs the builder.
    TDataRef screen = build.addScreen("S", "s.png", TPoint{1000, 1000});
    std::vector<TDataRef> points;
    TDataRef start;
    TDataRef goal;

    void grid(int count) {
        // Rounding down twice can give fewer points than asked for: 500 gives 22 columns and 500 /
        // 22 = 22 rows, so 484 points. A count of at least 1 is required, or the division below is
        // by zero.
        const int columns = static_cast<int>(std::sqrt(count));
        const int rows = count / columns;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) points.push_back(build.addPoint(screen, {c * kGridSpacing, r * kGridSpacing}, -1));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Points lie row by row, so column c of row r is at r * columns + c. Joining just
                // to the right and downwards names a neighbouring pair once.
                TDataRef& here = points[static_cast<size_t>(r * columns + c)];
                if (c + 1 < columns) build.connect(here, points[static_cast<size_t>(r * columns + c + 1)]);
                if (r + 1 < rows) build.connect(here, points[static_cast<size_t>((r + 1) * columns + c)]);
            }
        }
        start = points.front();
        goal = points.back();
    }

    void scattered(int count) {
        // The fixed seed yields the same points on each run, so figures from different runs stay
        // comparable.
        std::mt19937 random(11);
        std::vector<TPoint> at;
        for (int i = 0; i < count; ++i) {
            at.push_back(TPoint{static_cast<int>(random() % 1000), static_cast<int>(random() % 1000)});
            points.push_back(build.addPoint(screen, at.back(), -1));
        }
        for (size_t i = 0; i < at.size(); ++i) {
            std::vector<std::pair<long long, size_t>> byDistance;
            for (size_t j = 0; j < at.size(); ++j) {
                const long long dx = at[j].x - at[i].x, dy = at[j].y - at[i].y;
                // The point itself is left out, since its distance of 0 would take one of the
                // neighbour places.
                if (j != i) byDistance.emplace_back(dx * dx + dy * dy, j);
            }
            // Pairs compare by squared distance and then by index, so equal distances still sort
            // the same way. At least kNeighbours other points must exist, which means a count of 5
            // or more.
            std::partial_sort(byDistance.begin(), byDistance.begin() + kNeighbours, byDistance.end());
            for (int k = 0; k < kNeighbours; ++k) build.connect(points[i], points[byDistance[static_cast<size_t>(k)].second]);
        }
        const auto corner = [&](bool low) {
            return *std::min_element(points.begin(), points.end(), [low](const TDataRef& a, const TDataRef& b) {
                const TPoint p = a.getPoint(XmlId::PointPosition), q = b.getPoint(XmlId::PointPosition);
                // The sum x + y ranks points along the diagonal. With (10, 20) and (40, 5) the
                // sums are 30 and 45, so low picks the first; otherwise the reversed comparison
                // makes min_element answer the largest sum.
                return low ? p.x + p.y < q.x + q.y : p.x + p.y > q.x + q.y;
            });
        };
        start = corner(true);
        goal = corner(false);
    }

    void enter(TWaySystem& ways) const {
        ways.setScreen(screen);
        TDataRefList list;
        screen.getLinkList(XmlId::ScreenPoints, list);
        ways.setPoints(list, start.getPoint(XmlId::PointPosition));
    }
};

// The length of the shortest path from start to goal.
int dijkstra(const TWayGraph& graph, int start, int goal) {
    // -1 marks a node not reached yet, as 0 is the real distance of the start.
    std::vector<int> distance(static_cast<size_t>(graph.count()), -1);
    using TEntry = std::pair<int, int>;
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> queue;
    distance[static_cast<size_t>(start)] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        const auto [d, node] = queue.top();
        queue.pop();
        // The queue hands out the smallest distance first, so the goal's first appearance is
        // final, provided that no edge length is negative.
        if (node == goal) return d;
        // An improved node is queued again and its older entry stays behind. A node queued at 60
        // and then at 40 is expanded at 40, and the entry of 60 is dropped here.
        if (d > distance[static_cast<size_t>(node)]) continue;
        for (const TWayGraph::TEdge& edge : graph.node(node).edges) {
            int& known = distance[static_cast<size_t>(edge.to)];
            if (known != -1 && known <= d + edge.length) continue;
            known = d + edge.length;
            queue.push({known, edge.to});
        }
    }
    return -1;
}

void runPlan(benchmark::State& state, const TBenchGraph& graph) {
    TWaySystem ways;
    // Entering the screen happens ahead of the timed loop, so its cost stays out of the planning
    // figure.
    graph.enter(ways);
    const TPoint from = graph.start.getPoint(XmlId::PointPosition);
    for (auto _ : state) benchmark::DoNotOptimize(ways.planPath(graph.goal, from, TPoint{-1, -1}));

    const TWayGraph& g = ways.graph();
    // The planner takes references and positions, while dijkstra works on node indices, so both
    // ends are translated once, before the clock starts.
    const int start = g.indexOf(graph.start), goal = g.indexOf(graph.goal);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < kReferenceRounds; ++i) benchmark::DoNotOptimize(dijkstra(g, start, goal));
    const double reference = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Measured again so the ratio compares like with like, outside the benchmark's own loop.
    const auto planBegan = std::chrono::steady_clock::now();
    for (int i = 0; i < kReferenceRounds; ++i) benchmark::DoNotOptimize(ways.planPath(graph.goal, from, TPoint{-1, -1}));
    const double plan = std::chrono::duration<double>(std::chrono::steady_clock::now() - planBegan).count();
    // Both totals cover kReferenceRounds calls, so they divide directly: 3 ms of planning over 1.5
    // ms of Dijkstra gives 2.
    state.counters["vsDijkstra"] = plan / reference;
    state.counters["points"] = g.count();
}

void BM_PlanOnGrid(benchmark::State& state) {
    TBenchGraph graph;
    graph.grid(static_cast<int>(state.range(0)));
    runPlan(state, graph);
}

void BM_PlanOnScatteredPoints(benchmark::State& state) {
    TBenchGraph graph;
    graph.scattered(static_cast<int>(state.range(0)));
    runPlan(state, graph);
}

}  // namespace

BENCHMARK(BM_PlanOnGrid)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanOnScatteredPoints)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
