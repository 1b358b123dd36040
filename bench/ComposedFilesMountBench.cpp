// Mounting an archive of many small entries, beside reading the same file once into memory,
// at two counts: the cost per entry should stay the same as the count grows a hundredfold.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/FileSecrets.h"
#include "support/TempDir.h"

namespace {

std::string littleEndian(int32_t value) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8)
        text.push_back(static_cast<char>(static_cast<uint32_t>(value) >> shift));
    return text;
}

// count entries "<i>.png" of no bytes, scrambled as the writer scrambles a directory.
std::string writeArchive(const TTempDir& dir, int32_t count, const std::string& password) {
    std::string plain = "KVN" + littleEndian(count);
    for (int32_t i = 0; i < count; ++i) {
        const std::string name = std::to_string(i) + ".png";
        plain += static_cast<char>(name.size()) + name + littleEndian(0) + littleEndian(0);
    }
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] =
            static_cast<char>(plain[i] + static_cast<char>(password[i % password.size()] + keyConstant()));
    return dir.write("many.kvn", plain);
}

void BM_MountManyEntries(benchmark::State& state) {
    TTempDir dir;
    resetDirectories();
    const std::string archive = writeArchive(dir, static_cast<int32_t>(state.range(0)), "bench");
    TComposedFiles directory;
    for (auto _ : state) benchmark::DoNotOptimize(directory.Mount(TFilePath(archive), "bench", true));
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_YardstickReadTheArchive(benchmark::State& state) {
    TTempDir dir;
    const std::string archive = writeArchive(dir, static_cast<int32_t>(state.range(0)), "bench");
    for (auto _ : state) {
        std::ifstream stream(archive, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_MountManyEntries)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickReadTheArchive)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
