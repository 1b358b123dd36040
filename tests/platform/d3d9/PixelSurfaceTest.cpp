/*
 * These tests check TPixelSurface by itself, without a device: how colours are stored in each
 * format, which areas may be locked, and how blits scale and convert. Colours go in and out as
 * 32-bit ARGB whatever the format, so writing one and reading it back shows what the format loses.
 */
#include <gtest/gtest.h>

#include "platform/d3d9/PixelFormat.h"
#include "platform/d3d9/PixelSurface.h"

TEST(PixelSurfaceTest, ThirtyTwoBitPixelsLieBlueFirstInMemory) {
    TPixelSurface surface(3, 2, TD3DFormat::A8R8G8B8);
    surface.writeArgb(1, 1, 0x80112233u);
    // Pixel 1 of a row starts at byte 4. The colour is stored as a little-endian word, so blue
    // comes first and alpha last.
    const std::uint8_t* p = surface.row(1) + 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0x33, 0x22, 0x11, 0x80}));
    EXPECT_EQ(surface.pitch(), 12);
}

TEST(PixelSurfaceTest, FormatsKeepTheirBitsOfAColour) {
    struct TCase {
        TD3DFormat format;
        std::uint32_t written;
        std::uint32_t read;
    };
    // Formats without alpha read as opaque, and shorter channels repeat their top bits: green 0x80
    // is kept as 32 in six bits and comes back as 0x82. With one bit of alpha, 0x7F falls to 0 and
    // 0x80 rises to 0xFF.
    const TCase cases[] = {
        {TD3DFormat::A8R8G8B8, 0x12345678u, 0x12345678u},
        {TD3DFormat::X8R8G8B8, 0x12345678u, 0xFF345678u},
        {TD3DFormat::R5G6B5, 0x00FF8000u, 0xFFFF8200u},
        {TD3DFormat::X1R5G5B5, 0x00FFFFFFu, 0xFFFFFFFFu},
        {TD3DFormat::A1R5G5B5, 0x7F0000FFu, 0x000000FFu},
        {TD3DFormat::A1R5G5B5, 0x80FF0000u, 0xFFFF0000u},
    };
    for (const TCase& c : cases) {
        TPixelSurface surface(1, 1, c.format);
        surface.writeArgb(0, 0, c.written);
        EXPECT_EQ(surface.readArgb(0, 0), c.read) << int(c.format);
    }
}

TEST(PixelSurfaceTest, LocksAreBoundsChecked) {
    TPixelSurface surface(8, 4, TD3DFormat::X8R8G8B8);
    TD3DLockedRect locked;
    // Right and bottom are exclusive, so the first rectangle may touch the edges of the 8 x 4
    // surface. The others are one pixel too wide, start at a negative column, or have no width.
    const TD3DRect inside{2, 1, 8, 4}, outside{2, 1, 9, 4}, negative{-1, 0, 2, 2}, empty{3, 3, 3, 4};
    ASSERT_TRUE(surface.lockArea(&inside, locked));
    // The pointer is that of the area's own corner: row 1, then 2 pixels of 4 bytes.
    EXPECT_EQ(locked.bits, surface.row(1) + 8);
    EXPECT_FALSE(surface.lockArea(&outside, locked));
    EXPECT_FALSE(surface.lockArea(&negative, locked));
    EXPECT_FALSE(surface.lockArea(&empty, locked));
    EXPECT_FALSE(TPixelSurface(0, 4, TD3DFormat::X8R8G8B8).isValid());
    EXPECT_FALSE(TPixelSurface(4, 4, TD3DFormat::P8).isValid());
}

TEST(PixelSurfaceTest, BlitStretchesWithTheNearestPixelAndSkipsTheSourceKey) {
    TPixelSurface source(2, 1, TD3DFormat::X8R8G8B8);
    source.writeArgb(0, 0, 0xFF0000FFu);
    source.writeArgb(1, 0, 0xFFFF0000u);
    TPixelSurface dest(4, 2, TD3DFormat::R5G6B5);
    dest.fill(nullptr, 0xFF00FF00u);
    ASSERT_TRUE(dest.blit(source, nullptr, nullptr));
    // Twice as wide, so columns 0 and 1 take source pixel 0 and columns 2 and 3 take pixel 1. Full
    // blue and full red survive the 16-bit format unchanged.
    EXPECT_EQ(dest.readArgb(1, 1), 0xFF0000FFu);
    EXPECT_EQ(dest.readArgb(2, 0), 0xFFFF0000u);
    dest.fill(nullptr, 0xFF00FF00u);
    // The key is compared without alpha: 0x0000FF matches the stored 0xFF0000FF, so those columns
    // keep the green fill.
    ASSERT_TRUE(dest.blit(source, nullptr, nullptr, 0x0000FFu));
    EXPECT_EQ(dest.readArgb(0, 0), 0xFF00FF00u);
    EXPECT_EQ(dest.readArgb(3, 0), 0xFFFF0000u);
    // Five columns do not fit into four, and the blit is refused and not clipped.
    const TD3DRect beyond{0, 0, 5, 2};
    EXPECT_FALSE(dest.blit(source, nullptr, &beyond));
}
