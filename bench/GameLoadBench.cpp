// Loading a generated game of about 50 MB (thousands of screens, tens of thousands of objects
// and action parts) with TKorvantineAdventure::loadGame: from a names-mode file, from a
// numeric-mode file and from a scrambled member of a game archive. The fastest of the loads
// ("fastestMs") is set beside the time of reading the file's bytes ("vsReadBytes") and beside
// the fastest of a few pugixml parses of the names-mode file ("vsPugixml"); the peak memory of
// one load is reported in units of the file size ("memoryPerFileSize", measured in a fresh
// run of the program that only loads). Goals: within 3x pugixml, within 4x the file size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "fixtures/GameArchive.h"
#include "fixtures/GameBuilder.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

constexpr int kScreens = 1300;
constexpr int kObjectsPerScreen = 10;
constexpr int kPartsPerAction = 2;
constexpr int kSayCommand = 23;
constexpr int kObjectCommandExecution = 6;

// A directory of its own for the generated files.
const std::string& benchDirectory() {
    static const std::string directory = [] {
        char pattern[] = "/tmp/GameLoadBench-XXXXXX";
        const std::string made = mkdtemp(pattern);
        return made;
    }();
    return directory;
}

// The generated files, written once per run into a directory of their own.
struct TGeneratedGame {
    std::string directory;
    std::string names;
    std::string numeric;
    std::string archive;
    double fileSize = 0;
};

void buildLargeGame(TKorvantineAdventure& game) {
    buildTinyGame(game);
    TGameBuilder build(game);
    for (int s = 0; s < kScreens; ++s) {
        TDataRef screen = build.addScreen("screen " + std::to_string(s), "pics/screen.png", TPoint{640, 480});
        TDataRef a = build.addPoint(screen, TPoint{10, 400}, 100);
        TDataRef b = build.addPoint(screen, TPoint{600, 420}, 90);
        build.connect(a, b);
        for (int o = 0; o < kObjectsPerScreen; ++o) {
            TDataRef object = build.addObject(screen, "object " + std::to_string(o), "pics/object.png",
                                              TRect{o, o, o + 40, o + 60});
            TDataRef action = build.addAction(object, XmlId::ObjectActions, kObjectCommandExecution);
            for (int p = 0; p < kPartsPerAction; ++p) {
                TDataRef part = build.addActionPart(action, kSayCommand);
                TDataRef text = part.getLink(XmlId::ActionPartLink);
                build.setText(text, {"A line of the object's comment, number " + std::to_string(p)});
            }
        }
    }
}

const TGeneratedGame& generatedGame() {
    static const TGeneratedGame files = [] {
        TGeneratedGame generated;
        generated.directory = benchDirectory();
        // Registered after the directory's name exists, so it runs before that is destroyed.
        std::atexit([] { std::filesystem::remove_all(benchDirectory()); });
        generated.names = generated.directory + "/game.kvd";
        generated.numeric = generated.directory + "/numeric.dat";
        generated.archive = generated.directory + "/game.kvn";
        {
            TKorvantineAdventure game;
            buildLargeGame(game);
            writeGameFile(game, generated.names);
            TGameFileOptions numeric;
            numeric.namesMode = false;
            writeGameFile(game, generated.numeric, numeric);
            writeGameArchive(game, generated.archive, generated.directory);
        }
        malloc_trim(0);
        generated.fileSize = static_cast<double>(std::filesystem::file_size(generated.names));
        return generated;
    }();
    return files;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A child run of this program that only loads the file named by kLoadVariable (mounting the
// archive named by kArchiveVariable first, when set), writes its peak memory in kB into the
// file named by kResultVariable and exits. The peak is that of its own address space since
// the exec (VmHWM), untouched by the memory of the run that started it.
constexpr const char* kLoadVariable = "GAME_LOAD_BENCH_LOAD";
constexpr const char* kArchiveVariable = "GAME_LOAD_BENCH_ARCHIVE";
constexpr const char* kResultVariable = "GAME_LOAD_BENCH_RESULT";

long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

const bool kChildRun = [] {
    const char* path = std::getenv(kLoadVariable);
    const char* result = std::getenv(kResultVariable);
    if (path == nullptr || result == nullptr) return false;
    const char* archive = std::getenv(kArchiveVariable);
    if (archive != nullptr) mountComposedFile(TFilePath(archive), gameArchivePassword());
    if (*path != '\0') {
        TKorvantineAdventure game;
        game.loadGame(path, archive != nullptr ? dataMemberPassword() : "");
    }
    std::ofstream(result) << peakKilobytes();
    std::_Exit(0);
}();

// The peak memory of a child run, in bytes; 0 when it cannot be measured.
double childPeakMemory(const std::string& path, const std::string& archive) {
    const std::string result = benchDirectory() + "/peak.txt";
    std::vector<std::string> settings = {std::string(kLoadVariable) + "=" + path,
                                         std::string(kResultVariable) + "=" + result};
    if (!archive.empty()) settings.push_back(std::string(kArchiveVariable) + "=" + archive);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environment.data()) != 0) return 0;
    int status = 0;
    waitpid(child, &status, 0);
    long kilobytes = 0;
    std::ifstream(result) >> kilobytes;
    return static_cast<double>(kilobytes) * 1024.0;
}

// The peak memory that one load adds to a run that loads nothing.
double loadMemory(const std::string& path, const std::string& archive) {
    return childPeakMemory(path, archive) - childPeakMemory("", archive);
}

double readBytesSeconds() {
    static const double seconds =
        secondsOf([] { benchmark::DoNotOptimize(readBytes(generatedGame().names)); });
    return seconds;
}

// The fastest of a few runs, as the loads below: on a busy machine single runs swing widely.
template <typename Work>
double fastestOf(int runs, Work work) {
    double fastest = secondsOf(work);
    for (int run = 1; run < runs; ++run) fastest = std::min(fastest, secondsOf(work));
    return fastest;
}

double pugixmlSeconds() {
    static const double seconds = fastestOf(5, [] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(generatedGame().names.c_str()));
    });
    return seconds;
}

template <typename Load>
void runLoad(benchmark::State& state, const std::string& path, const std::string& archive, Load load) {
    const TGeneratedGame& files = generatedGame();
    double seconds = std::numeric_limits<double>::max();
    int loaded = 0;
    for (auto _ : state) {
        TKorvantineAdventure game;
        seconds = std::min(seconds, secondsOf([&] { loaded += load(game) ? 1 : 0; }));
        state.counters["objects"] = game.getObjectCount(TableIndex::Objects);
    }
    if (loaded != state.iterations()) state.SkipWithError("the game did not load");
    state.counters["fastestMs"] = seconds * 1e3;
    state.counters["fileMB"] = files.fileSize / 1e6;
    state.counters["vsReadBytes"] = seconds / readBytesSeconds();
    state.counters["vsPugixml"] = seconds / pugixmlSeconds();
    state.counters["memoryPerFileSize"] = loadMemory(path, archive) / files.fileSize;
}

void LoadNamesMode(benchmark::State& state) {
    runLoad(state, generatedGame().names, "",
            [](TKorvantineAdventure& game) { return game.loadGame(generatedGame().names, ""); });
}

void LoadNumericMode(benchmark::State& state) {
    runLoad(state, generatedGame().numeric, "",
            [](TKorvantineAdventure& game) { return game.loadGame(generatedGame().numeric, ""); });
}

void LoadArchiveMember(benchmark::State& state) {
    mountComposedFile(TFilePath(generatedGame().archive), gameArchivePassword());
    runLoad(state, "game.dat", generatedGame().archive,
            [](TKorvantineAdventure& game) { return game.loadGame("game.dat", dataMemberPassword()); });
    unmountComposedFile(TFilePath(generatedGame().archive));
}

void ReadFileBytes(benchmark::State& state) {
    generatedGame();
    for (auto _ : state) benchmark::DoNotOptimize(readBytes(generatedGame().names));
}

BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadNamesMode)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadNumericMode)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadArchiveMember)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
