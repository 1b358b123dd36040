// One tick of 100 running actions of 30 parts each that wait on a timer: at their last part
// (the step seeks past 29 parts), beside the same actions waiting at their first part.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/EngineHarness.h"

namespace {

constexpr int kActions = 100;
constexpr int kParts = 30;

void stepWaitingActions(benchmark::State& state) {
    const int waitingPart = static_cast<int>(state.range(0));
    TEngineHarness h;
    TDataRef v = h.value("V", 0);
    for (int a = 0; a < kActions; ++a) {
        std::vector<TPartRow> parts;
        for (int p = 0; p < kParts; ++p)
            parts.push_back(p == waitingPart ? TPartRow(Cmd::Wait, TDataRef(), 1000000) : TPartRow(Cmd::SetValue, v, 1, 1));
        h.start(h.action("a" + std::to_string(a), parts));
    }
    h.tick();
    for (auto _ : state) h.tick();
    state.counters["parts_before_the_wait"] = waitingPart;
}

BENCHMARK(stepWaitingActions)->Arg(0)->Arg(kParts - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
