/*
 * Runs the Direct3D renderer on a software device and checks fades and snapshots by the pixels
 * they produce. A test usually draws a known pattern into the back buffer, then either fades in
 * the still open scene or ends it and takes a snapshot. Waits are recorded instead of slept, so a
 * fade's timing is compared as a list of milliseconds. Faults set on the platform steer the
 * renderer into its fallbacks; those that shape start-up are set before initialize.
 */
#include <gtest/gtest.h>

#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "platform/d3d9/D3DDevice.h"
#include "support/TempDir.h"

namespace {

// A frame that fills the back buffer with the pattern, left in an open scene.
void drawPatternScene(TD3DBackEnd& d3d) {
    ASSERT_TRUE(d3d.graphics->beginScene());
    TD3DSurface* backBuffer = nullptr;
    d3d.device().getBackBuffer(0, 0, backBuffer);
    for (int y = 0; y < backBuffer->pixels().height(); ++y) {
        for (int x = 0; x < backBuffer->pixels().width(); ++x) backBuffer->pixels().writeArgb(x, y, patternArgb(x, y));
    }
    backBuffer->release();
}

// Takes the list by value and returns it longer, so calls nest with the first phase innermost.
std::vector<int> repeat(std::vector<int> values, int value, int times) {
    values.insert(values.end(), std::size_t(times), value);
    return values;
}

}  // namespace

TEST(GraphicsD3DFadeTest, AGammaFadeTakesItsThreePhases) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize(true));
    drawPatternScene(d3d);
    const int before = d3d.target.getFrameCount();
    ASSERT_TRUE(d3d.graphics->fadeIn(1000));
    // 34 waits of 13 ms, 34 of 10 and 33 of 6: 101 steps and 442 + 340 + 198 = 980 ms of the 1000
    // asked for.
    EXPECT_EQ(d3d.sleeper.sleeps, repeat(repeat(repeat({}, 13, 34), 10, 34), 6, 33));
    // The frame was presented under a black ramp, then brightened step by step.
    const auto& frames = d3d.target.getFrames();
    EXPECT_EQ(frames[std::size_t(before) + 1].readArgb(5, 5), 0xFF000000u);
    EXPECT_EQ(frames.back().readArgb(5, 5), patternArgb(5, 5));
    TD3DGammaRamp ramp;
    d3d.device().getGammaRamp(0, ramp);
    // A full 16-bit ramp rises by 65535 / 255 = 257 per entry, so entry 1 shows that the fade
    // ended on the normal ramp.
    EXPECT_EQ(ramp.red[1], 257);
}

TEST(GraphicsD3DFadeTest, AnEightBitRampIsScaledBeforeFading) {
    TD3DBackEnd d3d;
    d3d.platform.faults().eightBitGamma = true;
    ASSERT_TRUE(d3d.initialize(true));
    drawPatternScene(d3d);
    ASSERT_TRUE(d3d.graphics->fadeIn(100));
    // Unscaled, entries of at most 255 would show every frame black.
    const auto& frames = d3d.target.getFrames();
    // 51 frames before the last, brightness is at half. The mask drops the low bit of each channel
    // so that the shift cannot carry it into the next one: 140, 117, 29 become 70, 58, 14.
    EXPECT_EQ(frames[frames.size() - 52].readArgb(20, 9) & 0xFFFFFF, (patternArgb(20, 9) & 0xFEFEFE) >> 1);
    EXPECT_EQ(frames.back().readArgb(20, 9), patternArgb(20, 9));
}

TEST(GraphicsD3DFadeTest, ASoftwareFadeShowsNineFramesFromBlackThenTheFullFrame) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    drawPatternScene(d3d);
    const int before = d3d.target.getFrameCount();
    ASSERT_TRUE(d3d.graphics->fadeIn(900));
    EXPECT_EQ(d3d.sleeper.sleeps, repeat({}, 100, 9));
    ASSERT_EQ(d3d.target.getFrameCount() - before, 10);
    const auto& frames = d3d.target.getFrames();
    const std::uint32_t full = patternArgb(20, 9);
    // Frame before + 8 - n has its channels shifted right by n, so n = 8 is black and n = 0
    // already shows full colour; the tenth frame repeats it. Red 140 goes 0, 1, 2, 4, 8, 17, 35,
    // 70, 140.
    for (int n = 8; n >= 0; --n) {
        const std::uint32_t shown = frames[std::size_t(before + 8 - n)].readArgb(20, 9);
        const std::uint32_t expected =
            0xFF000000u | ((full >> 16 & 255) >> n) << 16 | ((full >> 8 & 255) >> n) << 8 | (full & 255) >> n;
        EXPECT_EQ(shown, expected) << n;
    }
    EXPECT_EQ(frames.back().readArgb(20, 9), full);
}

TEST(GraphicsD3DFadeTest, ASixteenBitBackBufferIsShownWithoutFading) {
    TD3DBackEnd d3d;
    // Refusing both 32-bit formats leaves a 16-bit back buffer, and caps2 = 0 takes away the gamma
    // ramp, so neither way of fading is open. fadeIn still succeeds, with one present and no wait.
    d3d.platform.faults().refusedFormats = {TD3DFormat::A8R8G8B8, TD3DFormat::X8R8G8B8};
    d3d.platform.faults().caps.caps2 = 0;
    ASSERT_TRUE(d3d.initialize(true));
    drawPatternScene(d3d);
    const int before = d3d.target.getFrameCount();
    ASSERT_TRUE(d3d.graphics->fadeIn(900));
    EXPECT_TRUE(d3d.sleeper.sleeps.empty());
    EXPECT_EQ(d3d.target.getFrameCount() - before, 1);
}

TEST(GraphicsD3DFadeTest, ALostDeviceDoesNotFade) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    // The present in endScene reports the loss, and lostFrames keeps the device from coming back
    // before fadeIn asks.
    d3d.platform.faults().presentResults = {D3DResult::kDeviceLost};
    d3d.platform.faults().lostFrames = 100;
    d3d.graphics->beginScene();
    d3d.graphics->endScene(nullptr);
    EXPECT_FALSE(d3d.graphics->fadeIn(100));
}

TEST(GraphicsD3DSnapshotTest, AWindowedSnapshotHoldsTheClientAreaAndSavesAsPng) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    drawPatternScene(d3d);
    d3d.graphics->endScene(nullptr);
    d3d.graphics->makeSnapshot();
    TSprite shot;
    d3d.graphics->snapshotToPicture(shot);
    ASSERT_EQ(shot.getPicture().width, 32);
    ASSERT_EQ(shot.getPicture().height, 16);
    const auto colour = [](int x, int y) {
        const std::uint32_t c = patternArgb(x, y);
        return makeColour(std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c));
    };
    // The corners catch a wrong offset: the client area starts at (10, 4) of the desktop, not at
    // its origin.
    for (const TPoint p : {TPoint{0, 0}, TPoint{31, 0}, TPoint{0, 15}, TPoint{17, 9}}) {
        EXPECT_EQ(shot.getPicture().readPixel(p.x, p.y), colour(p.x, p.y)) << p.x << "," << p.y;
    }
    TTempDir directory;
    const std::string file = directory.file("shot.png");
    ASSERT_TRUE(shot.saveAsPng(file));
    TRendererGuard loader(nullptr);
    auto decoding = TRendererGuard::pictureLoader();
    TSprite loaded;
    ASSERT_TRUE(loaded.load(file));
    EXPECT_EQ(loaded.getPicture().readPixel(31, 15), colour(31, 15));
    EXPECT_EQ(loaded.getPicture().readPixel(3, 2), colour(3, 2));
}

TEST(GraphicsD3DSnapshotTest, ASnapshotDuringASceneWarnsAndIsStillTaken) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize(true));
    drawPatternScene(d3d);
    d3d.graphics->endScene(nullptr);
    d3d.graphics->beginScene();
    d3d.graphics->makeSnapshot();
    EXPECT_TRUE(d3d.log.contains("WARNING: TGraphicsD3D::makeSnapshot() called during scene.\n"));
    TSprite shot;
    d3d.graphics->snapshotToPicture(shot);
    EXPECT_EQ(shot.getPicture().readPixel(0, 0), makeColour(0, 0, 0));
    // The pattern at (2, 1) is 2 * 7, 13 and 2 + 1, so the snapshot holds the frame drawn before
    // the open scene.
    EXPECT_EQ(shot.getPicture().readPixel(2, 1), makeColour(14, 13, 3));
}

// A window reaching beyond the desktop gives its visible part; the rest stays black.
TEST(GraphicsD3DSnapshotTest, AWindowPartlyOffTheDesktopIsClampedAndFilledBlack) {
    // The window starts at column 10 of a desktop 64 wide, so its columns 0 to 53 are visible. The
    // picture keeps the full width of 60, and column 54 is the first black one.
    TD3DBackEnd d3d(60, 20);
    ASSERT_TRUE(d3d.initialize());
    drawPatternScene(d3d);
    d3d.graphics->endScene(nullptr);
    d3d.graphics->makeSnapshot();
    TSprite shot;
    d3d.graphics->snapshotToPicture(shot);
    ASSERT_EQ(shot.getPicture().width, 60);
    const std::uint32_t c = patternArgb(53, 3);
    EXPECT_EQ(shot.getPicture().readPixel(53, 3), makeColour(std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)));
    EXPECT_EQ(shot.getPicture().readPixel(54, 3), makeColour(0, 0, 0));
    EXPECT_EQ(shot.getPicture().readPixel(59, 19), makeColour(0, 0, 0));
}

TEST(GraphicsD3DSnapshotTest, ASnapshotOfALostDeviceIsBlack) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    // Set after initialize, so the device starts well and is lost at the present in endScene. The
    // pattern at (5, 5) is 35, 65, 10, so black there means no frame was copied.
    d3d.platform.faults().presentResults = {D3DResult::kDeviceLost};
    d3d.platform.faults().lostFrames = 100;
    drawPatternScene(d3d);
    d3d.graphics->endScene(nullptr);
    d3d.graphics->makeSnapshot();
    EXPECT_TRUE(d3d.log.contains("ERROR: TGraphicsD3D::makeSnapshot() canceled. Device not ready.\n"));
    TSprite shot;
    d3d.graphics->snapshotToPicture(shot);
    ASSERT_EQ(shot.getPicture().width, 32);
    EXPECT_EQ(shot.getPicture().readPixel(5, 5), makeColour(0, 0, 0));
}
