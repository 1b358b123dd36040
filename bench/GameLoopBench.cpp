// One pass of the main loop through the game controller (the mouse move at the last
// position, the tick, the frame through the recording renderer) on a screen of 200 objects
// with the mouse over one of them, printed as its share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/GameHarness.h"
#include "graphics/ViewRecord.h"

namespace {

constexpr int kObjects = 200;

void mainLoopPass(benchmark::State& state) {
    TTempDir directory;
    const std::string file =
        writeStartGame(directory, "game.kvd", false, [](TKorvantineAdventure& game, TGameBuilder& build) {
            TDataRef screen = recordNamed(game, TableIndex::Screens, "S1");
            for (int i = 0; i < kObjects; ++i) {
                const int x = (i * 37) % 600;
                const int y = (i * 53) % 440;
                build.addObject(screen, "o" + std::to_string(i), "", TRect{x, y, x + 39, y + 39});
            }
        });
    TGameHarness h;
    if (!h.game->setGameFile(h.window, file, false) || !h.game->initialize("") || !h.game->startGame(false)) {
        state.SkipWithError("the game does not start");
        return;
    }
    h.game->enterFirstScreen();
    h.window.mouse = TPoint{20, 20};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        h.events.clear();
        h.clock.advance(16);
        h.frame();
    }
    const auto loop = std::chrono::steady_clock::now() - start;
    const double seconds = std::chrono::duration<double>(loop).count() / static_cast<double>(state.iterations());
    state.counters["share_of_60Hz_frame_pct"] = 100.0 * seconds * 60.0;
    currentView.reset();
}

BENCHMARK(mainLoopPass)->Unit(benchmark::kMicrosecond);

}  // namespace
