/*
 * Fixes the exact numbers the particle generator yields, how it is seeded and how its numbers are
 * scaled to a range. Seeds are set by hand or taken from a test clock, so each run repeats. The
 * clock and the current generator are global, and tests that replace them must put them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "graphics/particles/ParticleRandom.h"
#include "platform/time/TestClock.h"

namespace {

TEST(ParticleRandomTest, SequenceAfterSeedZeroIsTheEffectsOwn) {
    TParticleRandom random;
    random.setSeed(0);
    EXPECT_EQ(random.nextRandom(), 2471);
    EXPECT_EQ(random.nextRandom(), 35299);
}

TEST(ParticleRandomTest, ReseedTakesTheClockInMilliseconds) {
    TTestClock clock(123456);
    setClock(&clock);
    TParticleRandom random;
    random.reseedRandom();
    // The clock is a local, so it must be uninstalled before it goes out of scope. The seed was
    // stored by the reseed and no longer depends on it.
    setClock(nullptr);
    EXPECT_EQ(random.getSeed(), 123456u);
}

TEST(ParticleRandomTest, InstalledGeneratorIsTheCurrentOne) {
    TParticleRandom random;
    setParticleRandom(&random);
    EXPECT_EQ(&currentParticleRandom(), &random);
    setParticleRandom(nullptr);
    // After a null there is still a generator to refer to, just not the local one.
    EXPECT_NE(&currentParticleRandom(), &random);
}

// The first number after seed 0 is 2471, so randomInt(n) = n x 2471 >> 16.
TEST(ParticleRandomTest, RandomIntScalesTheNextNumber) {
    const struct {
        int n;
        int expected;
    } cases[] = {
        {0, 0},
        {100, 3},             // 247100 >> 16
        {0x7FFF, 1235},       // unsigned product below 2^31
        {0x8000, 1235},       // signed 64-bit product from here on
        {1 << 30, 2471 << 14},
        {-100, -4},           // the shift rounds toward minus infinity
        {std::numeric_limits<int>::min(), -(2471 << 15)},
    };
    for (const auto& c : cases) {
        // A fresh generator for each row keeps 2471 as the number being scaled.
        TParticleRandom random;
        random.setSeed(0);
        EXPECT_EQ(random.randomInt(c.n), c.expected) << c.n;
    }
}

TEST(ParticleRandomTest, RandomFloatStaysBelowItsBound) {
    TParticleRandom random;
    random.setSeed(7);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.randomFloat(2.5f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 2.5f);
    }
}

}  // namespace
