/*
 * Catches only std::bad_alloc, so other exceptions pass on to the caller. By the time the line is
 * logged, unwinding has destroyed the run's local objects.
 */
#include "shell/OutOfMemoryGuard.h"

#include <cstdio>
#include <new>

#include "base/Log.h"

namespace {

constexpr const char* kOutOfMemoryLine = "player: out of memory; the player ends";

}  // namespace

int runGuardedAgainstOutOfMemory(const std::function<int()>& run) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        logLine(kOutOfMemoryLine);
        std::fprintf(stderr, "%s\n", kOutOfMemoryLine);
        return kOutOfMemoryStatus;
    }
}
