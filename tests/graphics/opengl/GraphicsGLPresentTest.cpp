#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "graphics/opengl/GlRig.h"
#include "platform/media/BitmapHeader.h"
#include "platform/window/FrameFit.h"
#include "platform/window/InputWaiter.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr TColour kWhite = 0xffffff;

// A window with the OpenGL renderer on it; skipped without a display.
class GraphicsGLPresent : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<TGlRig>(kWidth, kHeight);
        if (rig->ready()) return;
        if (std::getenv("PLAYER_REQUIRE_DISPLAY"))
            FAIL() << "no OpenGL renderer on the display the script started";
        GTEST_SKIP() << "no display can be opened";
    }

    // Draws a white picture over the whole frame and shows it.
    void drawWhiteFrame() {
        TRgbaPicture white;
        white.ok = true;
        white.width = kWidth;
        white.height = kHeight;
        white.pixels.assign(std::size_t(kWidth) * kHeight * 4, 255);
        TPictureHandle handle = rig->makeSprite(white, false);
        ASSERT_NE(handle, nullptr);
        TGraphicsGL& renderer = rig->renderer();
        renderer.beginScene();
        renderer.drawSprite(handle, 0, 0, false, {0, 0, kWidth - 1, kHeight - 1}, {0, 0, kWidth - 1, kHeight - 1});
        renderer.endScene(nullptr);
        renderer.destroySprite(handle);
    }

    // Blocks of four colours, one in each corner and one across the centre, shown; then the
    // renderer's snapshot of them.
    TRgbaPicture drawBlocksAndSnapshot() {
        const TColour colours[] = {makeColour(255, 0, 0), makeColour(0, 255, 0), makeColour(0, 0, 255),
                                   makeColour(255, 255, 0)};
        const TPoint corners[] = {{0, 0}, {kWidth - 64, 0}, {0, kHeight - 32}, {kWidth - 64, kHeight - 32}};
        TGraphicsGL& renderer = rig->renderer();
        renderer.beginScene();
        for (int i = 0; i < 4; ++i) {
            TPictureHandle handle = rig->makeSprite(solidPicture(64, 32, colours[i]), false);
            const TPoint at = corners[i];
            renderer.drawSprite(handle, 0, 0, false, {0, 0, 63, 31}, {at.x, at.y, at.x + 63, at.y + 31});
            renderer.drawSprite(handle, 0, 0, false, {0, 0, 63, 31},
                                {96 + 32 * i, 84, 96 + 32 * i + 31, 84 + 31});
            renderer.destroySprite(handle);
        }
        renderer.endScene(nullptr);
        return rig->snapshot();
    }

    // Whether a drawable pixel (rows from the top) is lit; the frame's edges blend with black
    // when scaled, so they count as lit without being white.
    static bool isLit(const std::vector<std::uint8_t>& pixels, int width, int height, int x, int y) {
        const std::uint8_t* p = &pixels[(std::size_t(height - 1 - y) * width + x) * 4];
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    }

    std::unique_ptr<TGlRig> rig;
};

TEST_F(GraphicsGLPresent, InFullScreenTheFrameFillsTheFittedRectangleAndTheBarsAreBlack) {
    TSdlWindow& window = rig->window();
    if (!window.enterFullScreen(kWidth, kHeight)) GTEST_SKIP() << "the display has no full screen";
    window.setVisible(true);
    // The display grows the window to the screen through its events.
    settle(rig->queue());
    rig->renderer().resize(kWidth, kHeight);
    // The driver takes the drawable's new size at a swap: the first frame after the growth goes
    // to the old buffers.
    drawWhiteFrame();
    drawWhiteFrame();
    int width = 0, height = 0;
    window.getDrawableSize(width, height);
    const TFrameFit fit = fitFrame(kWidth, kHeight, width, height);
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height;
            if (isLit(pixels, width, height, x, y) != inside) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "fit " << fit.x << "," << fit.y << " " << fit.width << "x" << fit.height << " in "
                        << width << "x" << height;
    window.leaveFullScreen();
}

TEST_F(GraphicsGLPresent, AFullScreenSnapshotHoldsTheFrameAsTheWindowedOneDoes) {
    const TRgbaPicture windowed = drawBlocksAndSnapshot();
    TSdlWindow& window = rig->window();
    if (!window.enterFullScreen(kWidth, kHeight)) GTEST_SKIP() << "the display has no full screen";
    window.setVisible(true);
    settle(rig->queue());
    rig->renderer().resize(kWidth, kHeight);
    drawBlocksAndSnapshot();
    const TRgbaPicture fullScreen = drawBlocksAndSnapshot();
    window.leaveFullScreen();
    ASSERT_EQ(fullScreen.width, kWidth);
    ASSERT_EQ(fullScreen.height, kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) wrong += colourAt(fullScreen, x, y) != colourAt(windowed, x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(GraphicsGLPresent, AWindowedFrameWithoutScalingCoversTheWholeWindow) {
    drawWhiteFrame();
    const TRgbaPicture frame = rig->snapshot();
    ASSERT_EQ(frame.width, kWidth);
    EXPECT_EQ(colourAt(frame, 0, 0), kWhite);
    EXPECT_EQ(colourAt(frame, kWidth - 1, kHeight - 1), kWhite);
}

// A bottom-up 3 x 2 frame: its top row red, green, blue; its bottom row white, black, grey.
std::vector<std::uint8_t> smallFrameBits() {
    std::vector<std::uint8_t> bits(std::size_t(dibRowBytes(3)) * 2, 0xee);
    const std::uint8_t bottom[9] = {255, 255, 255, 0, 0, 0, 128, 128, 128};
    const std::uint8_t top[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    std::copy(bottom, bottom + 9, bits.begin());
    std::copy(top, top + 9, bits.begin() + dibRowBytes(3));
    return bits;
}

TEST_F(GraphicsGLPresent, AVideoFrameIsDrawnTopRowFirstWithItsColoursIntoTheDestination) {
    TBitmapHeader header;
    header.width = 3;
    header.height = 2;
    const std::vector<std::uint8_t> bits = smallFrameBits();
    TGraphicsGL& renderer = rig->renderer();
    renderer.beginScene();
    ASSERT_TRUE(renderer.openVideo(3, 2));
    ASSERT_TRUE(renderer.drawVideoFrame(header, {0, 0, 2, 1}, {10, 20, 12, 21}, bits.data()));
    const TRgbaPicture frame = rig->snapshot();
    const TColour expected[2][3] = {{makeColour(255, 0, 0), makeColour(0, 255, 0), makeColour(0, 0, 255)},
                                    {kWhite, 0, makeColour(128, 128, 128)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(colourAt(frame, 10 + x, 20 + y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(colourAt(frame, 13, 20), 0u);
    EXPECT_TRUE(renderer.closeVideo());
}

TEST_F(GraphicsGLPresent, ThePartOfAFrameStretchedTwiceCoversTwiceItsSize) {
    TBitmapHeader header;
    header.width = 3;
    header.height = 2;
    const std::vector<std::uint8_t> bits = smallFrameBits();
    TGraphicsGL& renderer = rig->renderer();
    renderer.beginScene();
    // The white pixel over ten by ten, then the black one twice as large inside it.
    ASSERT_TRUE(renderer.drawVideoFrame(header, {0, 1, 0, 1}, {0, 0, 9, 9}, bits.data()));
    ASSERT_TRUE(renderer.drawVideoFrame(header, {1, 1, 1, 1}, {4, 4, 5, 5}, bits.data()));
    const TRgbaPicture frame = rig->snapshot();
    EXPECT_EQ(colourAt(frame, 3, 3), kWhite);
    EXPECT_EQ(colourAt(frame, 4, 4), 0u);
    EXPECT_EQ(colourAt(frame, 5, 5), 0u);
    EXPECT_EQ(colourAt(frame, 6, 6), kWhite);
}

TEST_F(GraphicsGLPresent, FramesItCannotReadAreRefused) {
    const std::vector<std::uint8_t> bits = smallFrameBits();
    struct TCase {
        int width, height, bitCount;
        TRect source;
    };
    const TCase cases[] = {
        {3, 2, 32, {0, 0, 2, 1}},   // not 24-bit
        {0, 2, 24, {0, 0, 0, 1}},   // no width
        {3, 0, 24, {0, 0, 2, 0}},   // no height
        {3, 2, 24, {0, 0, 3, 1}},   // source past the right edge
        {3, 2, 24, {0, -1, 2, 1}},  // source above the top
        {3, 2, 24, {2, 0, 1, 1}},   // source turned round
    };
    for (const TCase& c : cases) {
        TBitmapHeader header;
        header.width = c.width;
        header.height = c.height;
        header.bitCount = std::uint16_t(c.bitCount);
        EXPECT_FALSE(rig->renderer().drawVideoFrame(header, c.source, {0, 0, 9, 9}, bits.data()))
            << c.width << "x" << c.height << "/" << c.bitCount;
    }
}

}  // namespace
