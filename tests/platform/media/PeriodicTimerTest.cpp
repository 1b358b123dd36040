/*
 * Drives a periodic timer by a clock that the test advances by hand, so ticks fall due without
 * real waiting.
 */
#include <gtest/gtest.h>

#include "platform/time/PeriodicTimer.h"
#include "platform/time/TestClock.h"

namespace {

class PeriodicTimerTest : public ::testing::Test {
protected:
    PeriodicTimerTest() { setClock(&clock); }
    // Runs before the clock member is destroyed, so the pointer set in the constructor does not
    // outlive it.
    ~PeriodicTimerTest() override { setClock(nullptr); }

    // Starts 16 ms before the 32-bit wrap, so 40 ms later it reads 24.
    TTestClock clock{0xFFFFFFF0u};  // the ticks run across the clock's wrap
    TPeriodicTimer timer;
};

TEST_F(PeriodicTimerTest, HandsOutEachTickOnceAndLateOnesInTurn) {
    EXPECT_FALSE(timer.waitForTick(1));
    timer.start(40);
    EXPECT_FALSE(timer.waitForTick(2));
    clock.advance(40);
    EXPECT_TRUE(timer.waitForTick(2));
    EXPECT_FALSE(timer.waitForTick(2));
    // Three intervals of 40 ms pass at once, and each is still handed out separately.
    clock.advance(120);
    EXPECT_TRUE(timer.waitForTick(0));
    EXPECT_TRUE(timer.waitForTick(0));
    EXPECT_TRUE(timer.waitForTick(0));
    EXPECT_FALSE(timer.waitForTick(0));
    timer.stop();
    clock.advance(1000);
    EXPECT_FALSE(timer.waitForTick(0));
}

TEST_F(PeriodicTimerTest, AnIntervalOfZeroIsOneMillisecond) {
    timer.start(0);
    EXPECT_FALSE(timer.waitForTick(0));
    clock.advance(1);
    EXPECT_TRUE(timer.waitForTick(0));
    EXPECT_FALSE(timer.waitForTick(0));
}

}  // namespace
