// Saving and loading the state of a game of many screens and objects, each object with a
// condition (a save field): the cost should grow linearly with the state, so the time per
// object printed for 100 and 200 screens should agree. The reference copies a file of the
// save's size, measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "engine/GameSaves.h"
#include "engine/MSavegameArea.h"
#include "engine/SaveFolder.h"
#include "engine/SaveStateHooks.h"
#include "files/Directories.h"
#include "fixtures/GameBuilder.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "support/TempDir.h"

namespace {

constexpr int kObjectsPerScreen = 10;

class TQuietLog : public TLogSink {
public:
    void write(const std::string&) override {}
};

class TNoState : public TSaveStateHooks {
public:
    void storeState() override {}
    void restoreState() override {}
};

void buildGame(TKorvantineAdventure& game, int screens) {
    TGameBuilder build(game);
    for (int s = 0; s < screens; ++s) {
        TDataRef screen = build.addScreen("Screen" + std::to_string(s), "room.png", TPoint{640, 480});
        for (int o = 0; o < kObjectsPerScreen; ++o) {
            TDataRef object = build.addObject(screen, "Object" + std::to_string(o), "", TRect{0, 0, 10, 10});
            build.addCondition(object, XmlId::ObjectConditions, o % 2 == 0);
        }
    }
}

// A game of the size in a save folder of its own, quiet while measured.
struct TBenchGame {
    explicit TBenchGame(int screens) {
        setTempDirectory(dir.file("tmp"));
        setSaveDirectory(dir.file("game.kvn"));
        buildGame(game, screens);
    }
    ~TBenchGame() { resetDirectories(); }

    TTempDir dir;
    TQuietLog quiet;
    TLogSink* previous = setLogSink(&quiet);
    TKorvantineAdventure game;
    TNoState state;
    TGameSaves saves{game, state};
    TMSavegameArea bookmark{true, 1, 0, 0, nullptr};
};

void perObject(benchmark::State& state, int screens) {
    state.counters["per_object"] = benchmark::Counter(screens * kObjectsPerScreen,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_SaveGame(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0));
    TBenchGame bench(screens);
    for (auto _ : state) {
        if (!bench.saves.save(bench.bookmark)) state.SkipWithError("save failed");
    }
    perObject(state, screens);
    setLogSink(bench.previous);
}

void BM_LoadGame(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0));
    TBenchGame bench(screens);
    if (!bench.saves.save(bench.bookmark)) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!bench.saves.load(bench.bookmark)) state.SkipWithError("load failed");
    }
    perObject(state, screens);
    setLogSink(bench.previous);
}

// Reference: copying a file of the save's size.
void BM_CopySaveSizedFile(benchmark::State& state) {
    const int screens = static_cast<int>(state.range(0));
    TBenchGame bench(screens);
    bench.saves.save(bench.bookmark);
    const std::string save = saveFileName(true, 1);
    const std::string copy = bench.dir.file("copy.dat");
    for (auto _ : state) {
        std::filesystem::copy_file(save, copy, std::filesystem::copy_options::overwrite_existing);
    }
    perObject(state, screens);
    setLogSink(bench.previous);
}

}  // namespace

BENCHMARK(BM_SaveGame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySaveSizedFile)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
