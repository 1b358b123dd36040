/*
 * Drives a stopwatch from a hand-set clock, so that elapsed times can be checked exactly. The
 * fixture installs the clock before each test body and removes it afterwards, so a watch is
 * created inside the body.
 */
#include <gtest/gtest.h>

#include "base/Stopwatch.h"
#include "platform/time/TestClock.h"

namespace {

class StopwatchTest : public ::testing::Test {
protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override { setClock(nullptr); }
    TTestClock clock_{1000};
};

}  // namespace

TEST_F(StopwatchTest, ShiftDiscountsAPauseOrAddsTime) {
    TStopwatch watch;
    watch.shift(500);
    clock_.advance(200);
    // The start moves from 1000 to 1500 while the clock reads 1200: 1200 - 1500 = -300.
    EXPECT_EQ(watch.elapsed(), -300);
    clock_.advance(400);
    EXPECT_EQ(watch.elapsed(), 100);

    EXPECT_EQ(watch.restart(), 1600);
    watch.shift(-1200);
    EXPECT_EQ(watch.elapsed(), 1200);
}

TEST_F(StopwatchTest, ElapsedSurvivesTheClockWrap) {
    clock_.set(0xFFFFFF00u);
    TStopwatch watch;
    clock_.advance(0x200);
    // The 32-bit clock wraps to 0x100, yet the difference from 0xFFFFFF00 is still 0x200.
    EXPECT_EQ(watch.elapsed(), 0x200);
}

TEST_F(StopwatchTest, WaitUntilUsesTheSameArithmeticAsElapsed) {
    // After a shift that carries into the high half, the wait still ends once elapsed says so.
    clock_.set(0xFFFFFFF0u);
    TStopwatch watch;
    watch.shift(0x20);
    clock_.advance(0x40);
    watch.waitUntil(0x20);
    EXPECT_EQ(watch.elapsed(), 0x20);
}
