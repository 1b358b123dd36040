/*
 * Checks the colour helpers against a table that states each colour three ways: as channels, as a
 * TColour with red in the low byte, and as a particle word with blue there. Each row goes through
 * the conversions in both directions and through 3-byte pixels in both byte orders.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/Colour.h"

namespace {

struct ColourRow {
    std::uint8_t red, green, blue;
    TColour colour;
    std::uint32_t particleWord;
};

// The row 0x12, 0x34, 0x56 has three different channels, so any swap shows: the colour is
// 0x563412, the particle word 0x123456.
const ColourRow kColours[] = {
    {0x00, 0x00, 0x00, 0x000000, 0x000000}, {0xFF, 0x00, 0x00, 0x0000FF, 0xFF0000},
    {0x00, 0xFF, 0x00, 0x00FF00, 0x00FF00}, {0x00, 0x00, 0xFF, 0xFF0000, 0x0000FF},
    {0x12, 0x34, 0x56, 0x563412, 0x123456}, {0xFF, 0xFF, 0xFF, 0xFFFFFF, 0xFFFFFF},
};

TEST(Colour, ConventionsAgreeForEveryChannel) {
    for (const ColourRow& row : kColours) {
        SCOPED_TRACE(row.colour);
        EXPECT_EQ(makeColour(row.red, row.green, row.blue), row.colour);
        EXPECT_EQ(colourRed(row.colour), row.red);
        EXPECT_EQ(colourGreen(row.colour), row.green);
        EXPECT_EQ(colourBlue(row.colour), row.blue);
        EXPECT_EQ(colourToParticleWord(row.colour), row.particleWord);
        EXPECT_EQ(particleWordToColour(row.particleWord), row.colour);

        // Green is the middle byte in both orders; only the loads below check it.
        std::uint8_t blueFirst[3] = {};
        std::uint8_t redFirst[3] = {};
        storePixelRgb(blueFirst, false, row.red, row.green, row.blue);
        storePixelRgb(redFirst, true, row.red, row.green, row.blue);
        EXPECT_EQ(blueFirst[0], row.blue);
        EXPECT_EQ(blueFirst[2], row.red);
        EXPECT_EQ(redFirst[0], row.red);
        EXPECT_EQ(redFirst[2], row.blue);
        EXPECT_EQ(loadPixelColour(blueFirst, false), row.colour);
        EXPECT_EQ(loadPixelColour(redFirst, true), row.colour);
    }
}

// swapRedBlue keeps the top byte 0xAB, while colourToParticleWord clears it.
TEST(Colour, ParticleWordDropsTheHighByte) {
    EXPECT_EQ(colourToParticleWord(0xAB563412u), 0x123456u);
    EXPECT_EQ(swapRedBlue(0xAB563412u), 0xAB123456u);
}

}  // namespace
