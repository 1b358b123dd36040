// Lines logged to "messages.log" (as with "Debugwritefile=Yes"), beside the same lines
// written to an open stream and flushed one by one: the least that keeps every line on disk
// when the process dies. The log should cost little more than its yardstick.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/Log.h"

namespace {

const std::string kLine = "TXmlFile::readTag: unknown tag <SomeUnknownTag> in line 123456";

void BM_LogLinesToTheFile(benchmark::State& state) {
    resetLog();
    setLogToFile(true);
    const std::string fileName = logFileName();
    for (auto _ : state) logLine(kLine);
    resetLog();
    std::remove(fileName.c_str());
    state.SetItemsProcessed(state.iterations());
}

void BM_YardstickFlushedStream(benchmark::State& state) {
    const std::string fileName = "messages-yardstick.log";
    std::FILE* file = std::fopen(fileName.c_str(), "a");
    for (auto _ : state) {
        std::fputs((kLine + "\n").c_str(), file);
        std::fflush(file);
    }
    std::fclose(file);
    std::remove(fileName.c_str());
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_LogLinesToTheFile);
BENCHMARK(BM_YardstickFlushedStream);
