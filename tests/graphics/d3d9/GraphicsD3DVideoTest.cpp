/*
 * Feeds a tiny hand-made bitmap to drawVideoFrame and checks where its pixels land in the
 * presented frame: row order, channel order, stretching, clipping and refusal. A call presents its
 * frame by itself, without beginScene and endScene around it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/d3d9/D3DTestSupport.h"
#include "platform/media/BitmapHeader.h"

namespace {

// A bottom-up 3 x 2 frame: its top row red, green, blue; its bottom row white, black, grey.
std::vector<std::uint8_t> smallFrameBits() {
    // Three pixels of 3 bytes make 9 bytes, padded to 12 because bitmap rows end on a multiple of
    // 4. The filler 0xee stays in the padding, so a wrong row length would show up as a wrong
    // colour.
    std::vector<std::uint8_t> bits(std::size_t(dibRowBytes(3)) * 2, 0xee);
    const std::uint8_t bottom[9] = {255, 255, 255, 0, 0, 0, 128, 128, 128};
    // The bytes run blue, green, red, so 0, 0, 255 is red.
    const std::uint8_t top[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    std::copy(bottom, bottom + 9, bits.begin());
    std::copy(top, top + 9, bits.begin() + dibRowBytes(3));
    return bits;
}

TBitmapHeader smallFrameHeader() {
    // Only the size is set; the remaining fields keep the defaults of TBitmapHeader, which must
    // suit rows of 3 bytes per pixel.
    TBitmapHeader header;
    header.width = 3;
    header.height = 2;
    return header;
}

}  // namespace

TEST(GraphicsD3DVideoTest, AFrameIsShownTopRowFirstAtItsDestination) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    const std::vector<std::uint8_t> bits = smallFrameBits();
    ASSERT_TRUE(d3d.graphics->openVideo(3, 2));
    const int before = d3d.target.getFrameCount();
    ASSERT_TRUE(d3d.graphics->drawVideoFrame(smallFrameHeader(), {0, 0, 2, 1}, {4, 5, 6, 6}, bits.data()));
    ASSERT_EQ(d3d.target.getFrameCount(), before + 1);
    const TPixelSurface& shown = d3d.target.lastFrame();
    const std::uint32_t expected[2][3] = {{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},
                                          {0xFFFFFFFFu, 0xFF000000u, 0xFF808080u}};
    // Alpha is forced to 255 on the shown side, so only the colours are compared.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(shown.readArgb(4 + x, 5 + y) | 0xFF000000u, expected[y][x]) << x << "," << y;
    EXPECT_TRUE(d3d.graphics->closeVideo());
}

TEST(GraphicsD3DVideoTest, APartStretchesOverItsDestinationAndIsClippedToTheBuffer) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    const std::vector<std::uint8_t> bits = smallFrameBits();
    // The top row's green and blue, each over 8 x 4 pixels, the destination running off the right.
    ASSERT_TRUE(d3d.graphics->drawVideoFrame(smallFrameHeader(), {1, 0, 2, 0}, {20, 2, 35, 5}, bits.data()));
    const TPixelSurface& shown = d3d.target.lastFrame();
    // Green fills columns 20 to 27 and blue 28 to 35, of which the 32 wide buffer shows 28 to 31.
    // The scale comes from the whole destination, not from its visible part.
    EXPECT_EQ(shown.readArgb(20, 2) | 0xFF000000u, 0xFF00FF00u);
    EXPECT_EQ(shown.readArgb(27, 5) | 0xFF000000u, 0xFF00FF00u);
    EXPECT_EQ(shown.readArgb(28, 2) | 0xFF000000u, 0xFF0000FFu);
    EXPECT_EQ(shown.readArgb(31, 5) | 0xFF000000u, 0xFF0000FFu);
}

TEST(GraphicsD3DVideoTest, WithoutADeviceOrWithAnUnreadableFrameNothingIsShown) {
    TD3DBackEnd d3d;
    const std::vector<std::uint8_t> bits = smallFrameBits();
    EXPECT_FALSE(d3d.graphics->drawVideoFrame(smallFrameHeader(), {0, 0, 2, 1}, {0, 0, 2, 1}, bits.data()));
    ASSERT_TRUE(d3d.initialize());
    const int before = d3d.target.getFrameCount();
    // Columns run from 0 to 2, so a right edge of 3 lies outside the frame and the call is refused
    // before anything is presented.
    EXPECT_FALSE(d3d.graphics->drawVideoFrame(smallFrameHeader(), {0, 0, 3, 1}, {0, 0, 2, 1}, bits.data()));
    EXPECT_EQ(d3d.target.getFrameCount(), before);
    EXPECT_NE(d3d.log.text().find("is not inside the 3 x 2 frame"), std::string::npos);
}
