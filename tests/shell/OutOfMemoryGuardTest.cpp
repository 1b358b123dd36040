/*
 * Checks that the guard returns the callable's own result without logging, and turns a thrown
 * std::bad_alloc into kOutOfMemoryStatus and one log line.
 */
#include <gtest/gtest.h>

#include <new>

#include "shell/OutOfMemoryGuard.h"
#include "support/LogCapture.h"

namespace {

TEST(OutOfMemoryGuardTest, ExhaustedMemoryEndsTheRunWithOneLineAndAnErrorStatus) {
    TLogCapture log;
    EXPECT_EQ(runGuardedAgainstOutOfMemory([] { return 7; }), 7);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(runGuardedAgainstOutOfMemory([]() -> int { throw std::bad_alloc(); }), kOutOfMemoryStatus);
    EXPECT_EQ(log.text(), "player: out of memory; the player ends\n");
}

}  // namespace
