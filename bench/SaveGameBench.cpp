// Saving and loading the state of a running game of many screens and objects, each object
// with a condition (a save field), through the game controller: storing its state and writing
// the save, reading the save and restoring the state. The cost should grow linearly with the
// state, so the time per object printed for 100 and 200 screens (1000 and 2000 objects) should
// agree. The reference copies a file of the save's size, measured in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/SaveFolder.h"
#include "engine/WiredGame.h"
#include "files/Directories.h"
#include "graphics/ViewRecord.h"

namespace {

constexpr int kObjectsPerScreen = 10;
constexpr int kBookmark = 1;

class TQuietLog : public TLogSink {
public:
    void write(const std::string&) override {}
};

// Screens of ten objects each beside the start game's first screen.
TBuild manyScreens(int screens) {
    return [screens](TKorvantineAdventure&, TGameBuilder& build) {
        for (int s = 0; s < screens; ++s) {
            TDataRef screen = build.addScreen("Screen" + std::to_string(s), "room.png", TPoint{640, 480});
            for (int o = 0; o < kObjectsPerScreen; ++o) {
                TDataRef object = build.addObject(screen, "Object" + std::to_string(o), "", TRect{0, 0, 10, 10});
                build.addCondition(object, XmlId::ObjectConditions, o % 2 == 0);
            }
        }
    };
}

// A running game of the size in a folder of its own, quiet while measured.
struct TBenchGame {
    explicit TBenchGame(int screens) {
        setTempDirectory(dir.file("tmp"));
        const std::string file = writeStartGame(dir, "game.kvd", false, manyScreens(screens));
        running = !file.empty() && wired.game->setGameFile(wired.window, file, false) &&
                  wired.game->initialize("") && wired.game->startGame(false);
        if (running) wired.game->enterFirstScreen();
    }
    ~TBenchGame() {
        setLogSink(previous);
        currentView.reset();
        resetDirectories();
    }

    TTempDir dir;
    TQuietLog quiet;
    TLogSink* previous = setLogSink(&quiet);
    TWiredGame wired;
    bool running = false;
};

void perObject(benchmark::State& state, int screens) {
    state.counters["per_object"] = benchmark::Counter(screens * kObjectsPerScreen,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_SaveGame(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0));
    TBenchGame bench(screens);
    if (!bench.running) state.SkipWithError("the game did not start");
    for (auto _ : state) {
        if (!bench.wired.game->saveGame(kBookmark)) state.SkipWithError("save failed");
    }
    perObject(state, screens);
}

void BM_LoadGame(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0));
    TBenchGame bench(screens);
    if (!bench.running || !bench.wired.game->saveGame(kBookmark)) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!bench.wired.game->loadGame(kBookmark)) state.SkipWithError("load failed");
    }
    perObject(state, screens);
}

// Reference: copying a file of the save's size.
void BM_CopySaveSizedFile(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0));
    TBenchGame bench(screens);
    if (!bench.running || !bench.wired.game->saveGame(kBookmark)) state.SkipWithError("save failed");
    const std::string save = saveFileName(true, kBookmark);
    const std::string copy = bench.dir.file("copy.dat");
    for (auto _ : state) {
        std::filesystem::copy_file(save, copy, std::filesystem::copy_options::overwrite_existing);
    }
    perObject(state, screens);
}

}  // namespace

BENCHMARK(BM_SaveGame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySaveSizedFile)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
