#pragma once

#include <cstddef>
#include <functional>

// Limits for work run in a child process, so that a test shows a bound is kept (memory, no
// hang) by the child's result instead of exhausting the machine or waiting for ever.
struct TChildLimits {
    // How much the address space may grow over what the process holds already; 0 = no limit.
    // Sanitizer builds reserve far more address space than they use and run without it.
    std::size_t memoryHeadroom = 0;
    // Seconds until the child is ended by SIGALRM; 0 = no limit.
    unsigned seconds = 0;
};

// Whether runInChild applies memory limits in this build (not under a sanitizer).
bool memoryLimitsApply();

// Runs body in a forked child under limits. Answers the child's exit status (body's result),
// 126 when body threw (an uncaught std::bad_alloc, say), -1 when a signal ended it.
int runInChild(const TChildLimits& limits, const std::function<int()>& body);
