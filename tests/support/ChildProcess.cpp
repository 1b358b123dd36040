/*
 * Runs a test body in a forked child under an address space limit and an alarm, and turns the way
 * the child ended into a number. The limits are set in the child alone, so the test program keeps
 * its own. The body's result travels as an exit status, which keeps just its low eight bits: 256
 * arrives as 0.
 */
#include "support/ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kThrew = 126;
constexpr int kNoLimit = 125;

// The process's address space in bytes, 0 when it cannot be read.
std::size_t addressSpace() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

bool limitMemory(std::size_t headroom) {
    if (headroom == 0 || kSanitized) return true;
    const std::size_t used = addressSpace();
    // The limit counts the whole address space, so what is in use is added: 300 MB held and 50 MB
    // headroom give 350 MB.
    const rlimit limit = {used + headroom, used + headroom};
    return used != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}

int runLimited(const TChildLimits& limits, const std::function<int()>& body) {
    if (!limitMemory(limits.memoryHeadroom)) return kNoLimit;
    if (limits.seconds != 0) ::alarm(limits.seconds);
    try {
        return body();
    } catch (...) {
        return kThrew;
    }
}

}  // namespace

bool memoryLimitsApply() {
    return !kSanitized;
}

int runInChild(const TChildLimits& limits, const std::function<int()>& body) {
    // Otherwise the child would inherit buffered output and could write it again.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(runLimited(limits, body));
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
