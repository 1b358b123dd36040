/*
 * Runs tables of inputs through the mixing of packed colours and the conversion of floats to int,
 * including values that an int cannot hold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "graphics/particles/ParticleColour.h"
#include "graphics/particles/TruncateToInt.h"

namespace {

TEST(ParticleColourTest, LerpColourMixesEachChannel) {
    // t is the share of a: 1 gives a and 0 gives b. Channels are cut, not rounded: 0.5 x 255 =
    // 127.5 becomes 7F, and 0.25 x 255 = 63.75 becomes 3F.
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

TEST(ParticleColourTest, TruncateToIntSaturates) {
    // Fractions are cut towards zero, so -3.9 gives -3 and not -4. NaN has no nearer limit and
    // gives 0.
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
