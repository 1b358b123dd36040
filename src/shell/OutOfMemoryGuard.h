#pragma once

#include <functional>

// The exit status of a run that ran out of memory.
constexpr int kOutOfMemoryStatus = 3;

// Runs the player and answers its status. Memory that cannot be had anywhere below ends the
// run here, with one log line (also on stderr) and kOutOfMemoryStatus, instead of letting
// std::bad_alloc end the process unexplained. The run's own objects are destroyed on the
// way, so its normal clean-up (temporary files) still happens.
int runGuardedAgainstOutOfMemory(const std::function<int()>& run);
