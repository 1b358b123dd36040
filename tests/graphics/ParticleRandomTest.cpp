#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "graphics/particles/ParticleColour.h"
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
    setClock(nullptr);
    EXPECT_EQ(random.getSeed(), 123456u);
}

TEST(ParticleRandomTest, InstalledGeneratorIsTheCurrentOne) {
    TParticleRandom random;
    setParticleRandom(&random);
    EXPECT_EQ(&currentParticleRandom(), &random);
    setParticleRandom(nullptr);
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

TEST(ParticleRandomTest, LerpColourMixesEachChannel) {
    const struct {
        std::uint32_t a;
        std::uint32_t b;
        float t;
        std::uint32_t expected;
    } cases[] = {
        {0xFF0000, 0x0000FF, 0.5f, 0x7F007F},
        {0x123456, 0xABCDEF, 0.0f, 0xABCDEF},
        {0x123456, 0xABCDEF, 1.0f, 0x123456},
        {0x00FF00, 0x000000, 0.25f, 0x003F00},
        // Beyond 0..1 the channels are not clamped: blue 2 x 255 = 510 carries into green.
        {0x0000FF, 0x000000, 2.0f, 0x0001FE},
        // A curve value no channel can hold saturates instead of being undefined.
        {0x0000FF, 0x000000, 1.0e30f, 0x7FFFFFFFu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lerpColour(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b << " " << c.t;
    }
}

TEST(ParticleRandomTest, TruncateToIntSaturates) {
    const struct {
        float value;
        int expected;
    } cases[] = {
        {3.9f, 3},
        {-3.9f, -3},
        {1.0e10f, std::numeric_limits<int>::max()},
        {-1.0e10f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(truncateToInt(c.value), c.expected) << c.value;
}

}  // namespace
