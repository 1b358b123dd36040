// The per-frame work of the screen view on screens of 50, 200 and 800 objects: one tick (the
// action lists and the draw order) and one frame (drawing through the recording renderer),
// each with its time per object, which stays flat when the cost grows linearly; and the
// mouse-move hit test over 800 objects, printed as its share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "engine/EngineHarness.h"
#include "engine/ScreenView.h"
#include "fixtures/GamePictures.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/ViewRecord.h"
#include "store/SpriteDef.h"
#include "support/TempDir.h"
#include "graphics/RendererGuard.h"

namespace {

// Time per iteration divided by value, in the benchmark's time unit.
benchmark::Counter perIteration(double value) {
    return benchmark::Counter(value, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The mean time of one iteration as a percentage of one 60 Hz frame.
double shareOfFrame(std::chrono::steady_clock::duration loop, benchmark::IterationCount iterations) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    const double seconds = std::chrono::duration<double>(loop).count() / static_cast<double>(iterations);
    return 100.0 * seconds / kFrameSeconds;
}

// A screen of count objects on a 1280 x 960 scene, all showing one small picture, entered in
// a screen view with a recording renderer.
class TBenchScreen {
public:
    explicit TBenchScreen(int count) {
        const std::string picture = directory.file("object.png");
        writeFixturePicture(picture, 32, 32, 0xff336699);
        TSpriteDef sprite;
        sprite.setPath(TFilePath(picture));
        sprite.setRect(TRect{0, 0, 31, 31});
        h.screen.setSprite(XmlId::ScreenSprite, sprite);
        std::mt19937 random(5);
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % 1240);
            const int y = static_cast<int>(random() % 920);
            TDataRef object = h.build.addObject(h.screen, "o" + std::to_string(i), "", TRect{x, y, x + 31, y + 31});
            object.setInt(XmlId::ObjectCenter, y + 31);
            TDataRef objectSprite = object.getLink(XmlId::ObjectSprite);
            objectSprite.setSprite(XmlId::SpriteSprite, sprite);
        }
        view.enterScreen(h.screen, false, false, false);
    }
    ~TBenchScreen() {
        currentView.reset();
    }

    TRecordingGraphics renderer;
    TRendererGuard current{&renderer};
    TTempDir directory;
    TEngineHarness h;
    TScreenView view{h.engine};
};

void tick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TBenchScreen screen(count);
    for (auto _ : state) {
        screen.h.tick();
        screen.view.rebuildDrawOrder();
        benchmark::DoNotOptimize(screen.view.getDrawOrder().data());
    }
    state.SetComplexityN(count);
    state.counters["per_object"] = perIteration(count);
}

void frame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TBenchScreen screen(count);
    for (auto _ : state) {
        screen.renderer.draws.clear();
        screen.view.draw();
    }
    state.SetComplexityN(count);
    state.counters["per_object"] = perIteration(count);
    state.counters["draws"] = static_cast<double>(screen.renderer.draws.size());
}

// Triangles whose bounding rectangles all hold the mouse while none of them does, so that
// every element's polygon is tested.
void mouseMoveHitTest(benchmark::State& state) {
    constexpr int kObjects = 800;
    TEngineHarness h;
    std::mt19937 random(9);
    for (int i = 0; i < kObjects; ++i) {
        const int x = static_cast<int>(random() % 50);
        const int y = static_cast<int>(random() % 50);
        TDataRef object = h.build.addObject(h.screen, "t" + std::to_string(i), "", TRect{0, 0, 1, 1});
        object.setPoints(XmlId::ObjectPolygon, {{x, y}, {x + 200, y}, {x, y + 200}});
    }
    TScreenView view(h.engine);
    view.enterScreen(h.screen, false, false, false);
    const THitOptions options;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(view.elementAt(TPoint{195, 195}, options));
    const auto loop = std::chrono::steady_clock::now() - start;
    state.counters["share_of_60Hz_frame_pct"] = shareOfFrame(loop, state.iterations());
}

BENCHMARK(tick)->Arg(50)->Arg(200)->Arg(800)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame)->Arg(50)->Arg(200)->Arg(800)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(mouseMoveHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
