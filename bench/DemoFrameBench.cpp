// Frames per second of the demo's busiest screen, the garden it starts in: the scrolled
// background, its objects, the hero and the well's spray of water. The game runs in a window
// of its own size through the main loop's pass (the mouse move, the tick, the frame and the
// message queue), once with each renderer: OpenGL (llvmpipe under xvfb-run) and the Direct3D 9
// software device. Counters: "fps" of each run and, on the Direct3D run, "ratio", its fps over
// the OpenGL run's fps of the same program (the OpenGL run goes first). Runs on the display in
// DISPLAY: xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/DemoFrameBench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/Game.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/RecordingMessageBox.h"
#include "platform/window/SdlDisplayModes.h"
#include "platform/window/SdlSystemCursor.h"
#include "shell/GameConstruction.h"
#include "shell/GameWindowProcedure.h"
#include "shell/MainLoop.h"
#include "shell/PlayerMovies.h"
#include "shell/PlayerRenderer.h"
#include "shell/RunningGame.h"
#include "shell/ShellInput.h"
#include "shell/ShellPlatform.h"

namespace {

constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1080;
// Frames run before timing: the first upload every picture and start the spray.
constexpr int kWarmUpFrames = 60;

// The player's parts, made in the program entry's order, with the demo started in a window.
class TDemoRun {
public:
    explicit TDemoRun(TRendererMode mode)
        : procedure_(window_, input_),
          platform_(queue_, procedure_, boxes_, modes_, cursor_, mode),
          renderer_(mode, platform_, boxes_, kDesktopWidth, kDesktopHeight),
          movies_(queue_, platform_, mode, procedure_),
          game_(makeGameController(platform_, movies_.parts())),
          loop_(queue_, input_, window_, game_) {
        procedure_.setGame(&game_);
        started_ = game_.setGameFile(window_, DEMO_ARCHIVE, false, "") && game_.initialize("") &&
                   game_.startGame(false);
        if (!started_) return;
        game_.enterFirstScreen();
        game_.runStartAction();
    }
    ~TDemoRun() { procedure_.setGame(nullptr); }
    TDemoRun(const TDemoRun&) = delete;
    TDemoRun& operator=(const TDemoRun&) = delete;

    bool started() const { return started_; }
    bool frame() { return loop_.runPass(); }

private:
    TWindowState window_;
    TShellInput input_;
    TMessageQueue queue_;
    TRecordingMessageBox boxes_;
    TSdlDisplayModes modes_;
    TSdlSystemCursor cursor_;
    TGameWindowProcedure procedure_;
    TShellPlatform platform_;
    TPlayerRenderer renderer_;
    TPlayerMovies movies_;
    TRunningGame game_;
    TMainLoop loop_;
    bool started_ = false;
};

double openGlFps = 0;

double runDemo(benchmark::State& state, TRendererMode mode) {
    TDemoRun run(mode);
    if (!run.started()) {
        state.SkipWithError("the demo does not start in a window (no display?)");
        return 0;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!run.frame()) {
            state.SkipWithError("the message queue failed");
            return 0;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fps = seconds > 0 ? double(state.iterations()) / seconds : 0;
    state.counters["fps"] = fps;
    return fps;
}

void openGlGarden(benchmark::State& state) {
    openGlFps = runDemo(state, TRendererMode::kOpenGl);
}

void direct3DGarden(benchmark::State& state) {
    const double fps = runDemo(state, TRendererMode::kDirect3D9);
    if (openGlFps > 0) state.counters["ratio"] = fps / openGlFps;
}

}  // namespace

BENCHMARK(openGlGarden)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(direct3DGarden)->Unit(benchmark::kMillisecond)->MinTime(3.0);
