// Loading a generated game of about 50 MB (thousands of screens, tens of thousands of objects
// and action parts) with TKorvantineAdventure::loadGame and destroying it again: from a
// names-mode file, from a numeric-mode file and from a scrambled member of a game archive.
// The fastest load with its teardown ("fastestMs") is set beside one plain read of the same
// bytes into one buffer ("vsReadBytes") and beside the fastest of a few pugixml parses of the
// names-mode file with the freeing of its document ("vsPugixml"); the peak memory of one load
// is reported in units of the loaded file's own size ("memoryPerFileSize", measured in a fresh
// run of the program that only loads). Goals: load and teardown of the names-mode file within
// 3x pugixml, and the memory of every form within 4x its file's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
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
#include <memory>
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
        return generated;
    }();
    return files;
}

// The file's bytes in one read into one buffer: the fastest way to have them.
std::string readBytes(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0) return "";
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file, bytes.data() + done, bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    close(file);
    return bytes;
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

// What one form of the game is measured against: its own bytes.
struct TLoadedForm {
    std::string path;     // as the load names it
    std::string archive;  // the archive to mount first, or ""
    std::string file;     // the file on disk whose bytes the load reads
    double size;          // the bytes the load reads
};

template <typename Load>
void runLoad(benchmark::State& state, const TLoadedForm& form, Load load) {
    double seconds = std::numeric_limits<double>::max();
    int loaded = 0;
    for (auto _ : state) {
        auto game = std::make_unique<TKorvantineAdventure>();
        seconds = std::min(seconds, secondsOf([&] {
                               loaded += load(*game) ? 1 : 0;
                               state.counters["objects"] = game->getObjectCount(TableIndex::Objects);
                               game.reset();
                           }));
    }
    if (loaded != state.iterations()) state.SkipWithError("the game did not load");
    const double readSeconds = fastestOf(5, [&] { benchmark::DoNotOptimize(readBytes(form.file)); });
    state.counters["fastestMs"] = seconds * 1e3;
    state.counters["fileMB"] = form.size / 1e6;
    state.counters["vsReadBytes"] = seconds / readSeconds;
    state.counters["vsPugixml"] = seconds / pugixmlSeconds();
    state.counters["memoryPerFileSize"] = loadMemory(form.path, form.archive) / form.size;
}

double fileSize(const std::string& path) {
    return static_cast<double>(std::filesystem::file_size(path));
}

void LoadNamesMode(benchmark::State& state) {
    const TGeneratedGame& files = generatedGame();
    runLoad(state, {files.names, "", files.names, fileSize(files.names)},
            [](TKorvantineAdventure& game) { return game.loadGame(generatedGame().names, "").loaded; });
}

void LoadNumericMode(benchmark::State& state) {
    const TGeneratedGame& files = generatedGame();
    runLoad(state, {files.numeric, "", files.numeric, fileSize(files.numeric)},
            [](TKorvantineAdventure& game) { return game.loadGame(generatedGame().numeric, "").loaded; });
}

void LoadArchiveMember(benchmark::State& state) {
    const TGeneratedGame& files = generatedGame();
    mountComposedFile(TFilePath(files.archive), gameArchivePassword());
    const TComposedFiles& mounted = globalComposedFiles();
    const double memberSize =
        static_cast<double>(mounted.entry(mounted.FindMember(TFilePath("game.dat"))).size);
    runLoad(state, {"game.dat", files.archive, files.archive, memberSize}, [](TKorvantineAdventure& game) {
        return game.loadGame("game.dat", dataMemberPassword()).loaded;
    });
    unmountComposedFile(TFilePath(files.archive));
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
