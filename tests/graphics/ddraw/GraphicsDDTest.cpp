/*
 * Drives the DirectDraw renderer through a test back end and judges it by what comes out: the
 * pixels of the frames shown, the lines logged and the counters of blits, flips, gamma sets and
 * live objects. The back end joins the renderer to a platform whose faults a test sets before the
 * call that is to meet them. Start and cleanup tests look for objects left behind; drawing tests
 * go from beginScene through drawSprite to endScene and then read the frame. Rectangles given to
 * drawSprite include their right and bottom edges, while the screen rectangle excludes them.
 */
#include <gtest/gtest.h>

#include "graphics/ddraw/DDTestSupport.h"
#include "platform/ddraw/DDrawSurface.h"
#include "platform/media/BitmapHeader.h"
#include "store/SpriteDef.h"

namespace {

// Puts the four edges into a vector, so that one EXPECT_EQ compares them together and prints both
// rectangles when they differ.
std::vector<int> corners(const TRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

const char* const k32BitText =
    "DirectDraw: DirectX windowed mode, no 32 bit colour available; please try in fullscreen mode, or switch "
    "your "
    "screen resolution to 32 bit colour depth";

// Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value; after a
// failed creation the test goes on with the handle as createSprite left it. The caller has to give
// the handle back with destroySprite.
TPictureHandle makeSprite(TGraphicsDD& graphics, TPixelBuffer& picture) {
    TPictureHandle handle = nullptr;
    EXPECT_TRUE(graphics.createSprite(handle, picture, false, false));
    return handle;
}

}  // namespace

// Without an argument initialize starts in a window, where the depth of the desktop counts, here
// 16 bits. Comparing the complete list of lines also shows that nothing else is logged.
TEST(GraphicsDDStartTest, AWindowedStartOnA16BitDesktopFailsWithTheColourDepthText) {
    TDDBackEnd dd(32, 16, TD3DFormat::R5G6B5);
    EXPECT_FALSE(dd.initialize());
    EXPECT_EQ(dd.log.lines(), (std::vector<std::string>{k32BitText}));
    EXPECT_EQ(dd.counters().liveSurfaces, 0);
    EXPECT_EQ(dd.counters().liveObjects, 0);
}

TEST(GraphicsDDStartTest, AFailedStartLeavesNoDirectDrawObjects) {
    // The fault is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct TCase {
        bool fullScreen;
        void (*fault)(TDDFaults&);
        const char* line;
    };
    // In the last case a failed lock during a windowed start is reported with the colour depth
    // text as well, so that text alone does not prove a 16 bit desktop.
    const TCase cases[] = {
        {true, [](TDDFaults& f) { f.failDisplayMode = true; }, "DirectDraw: initFullScreen failed"},
        {true, [](TDDFaults& f) { f.unavailable = true; }, "DirectDraw: initFullScreen failed"},
        {false, [](TDDFaults& f) { f.failCreates = 2; }, "DirectDraw: initWindowed failed"},
        {false, [](TDDFaults& f) { f.failLocks = 1; }, k32BitText},
    };
    for (const TCase& c : cases) {
        // A new back end for each case keeps the faults and counters of one case out of the next.
        TDDBackEnd dd;
        c.fault(dd.platform.faults());
        EXPECT_FALSE(dd.initialize(c.fullScreen));
        EXPECT_TRUE(dd.log.contains(c.line)) << c.line;
        EXPECT_EQ(dd.counters().liveSurfaces, 0) << c.line;
        EXPECT_EQ(dd.counters().liveObjects, 0) << c.line;
        // A full-screen start changes the width to 32, so 64 means that the desktop's mode was
        // kept or put back.
        EXPECT_EQ(dd.platform.getDisplay().width, 64) << c.line;
    }
}

TEST(GraphicsDDStartTest, StartsReadTheCapsAndTheScreenRectangle) {
    TDDBackEnd windowed;
    ASSERT_TRUE(windowed.initialize());
    EXPECT_FALSE(windowed.graphics->hasPrimaryGamma());
    EXPECT_TRUE(windowed.graphics->hasWideSurfaces());
    EXPECT_EQ(corners(windowed.graphics->getScreenRect()), (std::vector<int>{10, 4, 42, 20}));
    // The size stays 32 x 16. The resize comes after the move and before the rectangle is read
    // again, which then gives 20 + 32 = 52 and 30 + 16 = 46.
    windowed.window.move(20, 30, 32, 16, true);
    windowed.graphics->resize(32, 16);
    EXPECT_EQ(corners(windowed.graphics->getScreenRect()), (std::vector<int>{20, 30, 52, 46}));
    TDDBackEnd fullScreen;
    ASSERT_TRUE(fullScreen.initialize(true));
    EXPECT_TRUE(fullScreen.graphics->hasPrimaryGamma());
    EXPECT_EQ(corners(fullScreen.graphics->getScreenRect()), (std::vector<int>{0, 0, 32, 16}));
    EXPECT_EQ(fullScreen.platform.getDisplay().width, 32);
    fullScreen.graphics->cleanup();
    EXPECT_EQ(fullScreen.counters().liveObjects, 0);
    EXPECT_EQ(fullScreen.platform.getDisplay().width, 64);
}

// Starts a full-screen renderer of 40 x 24 for each test. An ASSERT that fails in SetUp keeps the
// test body from running, so the bodies can use the renderer without checking the start again.
class GraphicsDDTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dd.initialize(true)); }

    // Draws in one frame, shown by a flip.
    template <typename Draw>
    void frame(Draw draw) {
        // A failed ASSERT leaves only this helper, not the test that called it: if beginScene
        // fails, draw is not run and the test goes on to its own checks.
        ASSERT_TRUE(dd.graphics->beginScene());
        draw();
        ASSERT_TRUE(dd.graphics->endScene(nullptr));
    }

    TDDBackEnd dd{40, 24};
};

// Source and destination are both 13 x 7, so no stretching is needed and BltFast does the copy.
// The destination ends at 5 + 13 - 1 = 17 and 3 + 7 - 1 = 9, both included.
TEST_F(GraphicsDDTest, AOneToOneSpriteIsAnExactCopyByBltFast) {
    const int w = 13, h = 7;
    TPixelBuffer picture = makePicture(w, h, patternArgb);
    TPictureHandle handle = makeSprite(*dd.graphics, picture);
    frame([&] {
        dd.graphics->drawSprite(handle, w, h, false, TRect{0, 0, w - 1, h - 1},
                                TRect{5, 3, 5 + w - 1, 3 + h - 1});
    });
    EXPECT_EQ(dd.counters().bltFast, 1);
    EXPECT_EQ(dd.counters().blt, 0);
    EXPECT_EQ(dd.counters().flips, 1);
    // Scans the whole screen, so a sprite that is shifted or too large shows up in the black
    // surround.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x < 5 + w && y >= 3 && y < 3 + h;
            ASSERT_EQ(dd.frame().readArgb(x, y), inside ? patternArgb(x - 5, y - 3) : 0xFF000000u)
                << x << "," << y;
        }
    }
    dd.graphics->destroySprite(handle);
}

// The 3 x 2 picture goes to 9 x 4 pixels without mixing neighbours: at x = 4 the source column is
// 4 * 3 / 9 = 1, and at y = 3 the source row is 3 * 2 / 4 = 1.
TEST_F(GraphicsDDTest, ASpriteDrawnIntoALargerRectangleIsStretchedByBlt) {
    TPixelBuffer picture = makePicture(3, 2, patternArgb);
    TPictureHandle handle = makeSprite(*dd.graphics, picture);
    frame([&] { dd.graphics->drawSprite(handle, 3, 2, false, TRect{0, 0, 2, 1}, TRect{0, 0, 8, 3}); });
    EXPECT_EQ(dd.counters().bltFast, 0);
    EXPECT_EQ(dd.counters().blt, 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(dd.frame().readArgb(x, y), patternArgb(x * 3 / 9, y * 2 / 4)) << x << "," << y;
    }
    dd.graphics->destroySprite(handle);
}

// The key is the colour at the key point, whatever the alpha there; both blits honour it.
TEST_F(GraphicsDDTest, AKeyedSpriteIsTransparentExactlyAtTheKeyColour) {
    // The colour 0x123456 stands at (1, 0) and (2, 1). The key point names only the first, so the
    // second shows that the key works by colour and not by position.
    TPixelBuffer picture =
        makePicture(4, 2, [](int x, int y) { return x == y + 1 ? 0xFF123456u : patternArgb(x, y); });
    picture.keyX = 1;
    picture.keyY = 0;
    TPictureHandle handle = makeSprite(*dd.graphics, picture);
    frame([&] {
        // A background other than black tells a transparent pixel from one drawn black.
        dd.graphics->clear(makeColour(0x80, 0x40, 0x20));
        dd.graphics->drawSprite(handle, 4, 2, true, TRect{0, 0, 3, 1}, TRect{0, 0, 3, 1});
        // This draw doubles the picture to 8 x 4, the one before is 1:1. Screen column 12 comes
        // from source column (12 - 10) * 4 / 8 = 1, a key pixel.
        dd.graphics->drawSprite(handle, 4, 2, true, TRect{0, 0, 3, 1}, TRect{10, 0, 17, 3});
    });
    const std::uint32_t cleared = 0xFF804020u;
    EXPECT_EQ(dd.frame().readArgb(0, 0), patternArgb(0, 0));
    EXPECT_EQ(dd.frame().readArgb(1, 0), cleared);
    EXPECT_EQ(dd.frame().readArgb(2, 1), cleared);
    EXPECT_EQ(dd.frame().readArgb(3, 1), patternArgb(3, 1));
    EXPECT_EQ(dd.frame().readArgb(12, 0), cleared);
    EXPECT_EQ(dd.frame().readArgb(10, 0), patternArgb(0, 0));
    EXPECT_EQ(dd.frame().readArgb(4, 0), cleared);
    dd.graphics->destroySprite(handle);
}

TEST(GraphicsDDWideTest, ASpriteWiderThanTheGameWithoutWideSurfacesGoesToSystemMemoryAndIsDrawn) {
    TDDBackEnd dd;
    // Has to come before initialize, which reads the caps. The game is 32 pixels wide, the picture
    // below 40.
    dd.platform.faults().caps2 = 0;
    ASSERT_TRUE(dd.initialize(true));
    TPixelBuffer picture = makePicture(40, 4, patternArgb);
    TPictureHandle handle = makeSprite(*dd.graphics, picture);
    // A sprite handle of this renderer is the surface itself, which this cast relies on.
    EXPECT_TRUE(static_cast<TDDSurface*>(handle)->getCaps() & DDSCaps::kSystemMemory);
    EXPECT_EQ(dd.counters().systemSurfaces, 1);
    ASSERT_TRUE(dd.graphics->beginScene());
    // Source columns 8 to 39 land 1:1 on screen columns 0 to 31, so column 31 shows the last
    // column of the picture.
    dd.graphics->drawSprite(handle, 40, 4, false, TRect{8, 0, 39, 3}, TRect{0, 0, 31, 3});
    dd.graphics->endScene(nullptr);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(dd.frame().readArgb(x, 2), patternArgb(x + 8, 2)) << x;
    dd.graphics->destroySprite(handle);
}

TEST(GraphicsDDWideTest, AFullVideoMemoryIsRetriedInSystemMemory) {
    TDDBackEnd dd;
    ASSERT_TRUE(dd.initialize(true));
    // Set after the start, so that the fault meets the sprite's surface and not those the start
    // creates.
    dd.platform.faults().failVideoMemory = 1;
    TPixelBuffer picture = makePicture(4, 4, patternArgb);
    TPictureHandle handle = makeSprite(*dd.graphics, picture);
    EXPECT_TRUE(static_cast<TDDSurface*>(handle)->getCaps() & DDSCaps::kSystemMemory);
    dd.graphics->destroySprite(handle);
    // With two failing creations the retry in system memory fails as well, and createSprite
    // answers false.
    dd.platform.faults().failCreates = 2;
    TPictureHandle none = nullptr;
    EXPECT_FALSE(dd.graphics->createSprite(none, picture, false, false));
    EXPECT_TRUE(dd.log.contains("DirectDraw: could not create sprite\n"));
}

// Opaque and keyed 1:1 sprites give the same frame as the Direct3D renderer on the software
// device; the Direct3D picture carries the key as alpha 0, as the picture loader marks it.
TEST(GraphicsDDSameFrameTest, OpaqueAndKeyedSpritesDrawTheDirect3DFrame) {
    TDDBackEnd dd(48, 24);
    TD3DBackEnd d3d(48, 24);
    ASSERT_TRUE(dd.initialize());
    ASSERT_TRUE(d3d.initialize());
    // At (1, 1) the product is 1, so the key point set below has the key colour; (2, 3) has it
    // too, as 6 % 5 = 1.
    const auto keyedColour = [](int x, int y) { return (x * y) % 5 == 1 ? 0x00FF00FFu : patternArgb(x, y); };
    // The casts give the list one element type; the two pointer types differ and would not form a
    // list by themselves.
    for (TGraphics* graphics :
         {static_cast<TGraphics*>(dd.graphics.get()), static_cast<TGraphics*>(d3d.graphics.get())}) {
        TPixelBuffer opaque = makePicture(30, 20, patternArgb);
        TPixelBuffer keyed = makePicture(12, 9, keyedColour);
        keyed.keyX = keyed.keyY = 1;
        TPictureHandle a = nullptr, b = nullptr;
        ASSERT_TRUE(graphics->createSprite(a, opaque, false, false));
        ASSERT_TRUE(graphics->createSprite(b, keyed, false, false));
        ASSERT_TRUE(graphics->beginScene());
        graphics->drawSprite(a, 30, 20, false, TRect{0, 0, 29, 19}, TRect{2, 1, 31, 20});
        // Columns 25 to 31 lie over the opaque sprite and 32 to 36 over the empty background, so
        // the transparent pixels are compared over both.
        graphics->drawSprite(b, 12, 9, true, TRect{0, 0, 11, 8}, TRect{25, 10, 36, 18});
        graphics->drawSprite(a, 30, 20, false, TRect{5, 5, 14, 9}, TRect{36, 0, 45, 4});
        graphics->endScene(nullptr);
        graphics->destroySprite(a);
        graphics->destroySprite(b);
    }
    const TPixelSurface& ours = dd.frame();
    const TPixelSurface& theirs = d3d.target.lastFrame();
    // The loops take their bounds from the first frame, so equal sizes have to be settled before
    // the second is read at the same coordinates.
    ASSERT_EQ(ours.width(), theirs.width());
    ASSERT_EQ(ours.height(), theirs.height());
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x)
            ASSERT_EQ(ours.readArgb(x, y), theirs.readArgb(x, y)) << x << "," << y;
    }
}

// A full-screen start has a gamma ramp on the primary surface, and the fade works through it here.
TEST_F(GraphicsDDTest, TheGammaFadeStartsBlackAndEndsAtTheRoundedDownRamp) {
    TRunningClock clock;
    // The fade shows the frame drawn so far in place of its endScene.
    ASSERT_TRUE(dd.graphics->beginScene());
    dd.graphics->clear(makeColour(0xFF, 0x80, 0x01));
    const int before = dd.target.getFrameCount();
    // Reset so that the count below covers the fade alone.
    dd.platform.counters().gammaSets = 0;
    ASSERT_TRUE(dd.graphics->fadeIn(50));
    EXPECT_EQ(dd.counters().gammaSets, 102);
    const std::vector<TPixelSurface>& frames = dd.target.getFrames();
    EXPECT_EQ(frames[before + 1].readArgb(0, 0), 0xFF000000u);  // the zero ramp, then the flip
    TDDGammaRamp ramp;
    ASSERT_EQ(dd.graphics->getPrimary()->getGammaRamp(ramp), DDResult::kOk);
    // Both values are a full ramp of 257 per step with each entry rounded down to a multiple of
    // 100: 255 * 257 = 65535 gives 65500, and 257 gives 200.
    EXPECT_EQ(ramp.red[255], 65500);
    EXPECT_EQ(ramp.green[1], 200);
    // Frames are recorded as seen through the ramp. Blue 1 maps to 200, whose high byte is 0,
    // while 0xFF and 0x80 map to 65500 and 32800 and keep their high bytes.
    EXPECT_EQ(dd.frame().readArgb(0, 0), 0xFFFF8000u);
}

// A windowed start has no primary gamma, so the pixels themselves are shifted right, by 8 bits in
// the first frame and by one less in each that follows.
TEST(GraphicsDDFadeTest, TheSoftwareFadeShowsNineFramesShiftedFromEightBitsToNone) {
    TRunningClock clock;
    TDDBackEnd dd;
    ASSERT_TRUE(dd.initialize());
    ASSERT_TRUE(dd.graphics->beginScene());
    dd.graphics->clear(makeColour(0xC0, 0x80, 0x40));
    const int before = dd.target.getFrameCount();
    ASSERT_TRUE(dd.graphics->fadeIn(90));
    ASSERT_EQ(dd.target.getFrameCount() - before, 9);
    const std::vector<TPixelSurface>& frames = dd.target.getFrames();
    EXPECT_EQ(frames[before].readArgb(3, 3), 0xFF000000u);
    // Shifted by 7 bits, 0xC0 and 0x80 give 1 and 0x40 gives 0.
    EXPECT_EQ(frames[before + 1].readArgb(3, 3), 0xFF010100u);
    EXPECT_EQ(frames[before + 8].readArgb(3, 3), 0xFFC08040u);
    // Even a fade of length 0 needs a lock, and a lock that fails makes it answer false.
    dd.platform.faults().failLocks = 1;
    EXPECT_FALSE(dd.graphics->fadeIn(0));
}

TEST(GraphicsDDVideoTest, AnUnscaledVideoFrameIsCentredWithItsRowsTurnedUpright) {
    TDDBackEnd dd(8, 6);
    ASSERT_TRUE(dd.initialize(true));
    TBitmapHeader header;
    header.width = 2;
    header.height = 2;
    // Bottom row first, each row padded to 8 bytes: blue, green, red.
    const std::uint8_t bits[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    ASSERT_TRUE(dd.graphics->beginScene());
    ASSERT_TRUE(dd.graphics->drawVideoFrame(header, TRect{0, 0, 1, 1}, TRect{0, 0, 1, 1}, bits));
    dd.graphics->endScene(nullptr);
    // The picture starts at ((8 - 2) / 2, (6 - 2) / 2) = (3, 2), although the destination begins
    // at (0, 0). Its top left pixel is the first of the second stored row, bytes 7, 8, 9.
    EXPECT_EQ(dd.frame().readArgb(3, 2), 0xFF090807u);
    EXPECT_EQ(dd.frame().readArgb(4, 3), 0xFF060504u);
    ASSERT_TRUE(dd.graphics->openVideo(2, 2));
    ASSERT_TRUE(dd.graphics->beginScene());
    // Now the 4 x 4 destination is used as given and each video pixel fills 2 x 2 screen pixels,
    // so (1, 1) still shows the top left one.
    ASSERT_TRUE(dd.graphics->drawVideoFrame(header, TRect{0, 0, 1, 1}, TRect{0, 0, 3, 3}, bits));
    dd.graphics->endScene(nullptr);
    EXPECT_EQ(dd.frame().readArgb(1, 1), 0xFF090807u);
    EXPECT_EQ(dd.frame().readArgb(3, 3), 0xFF060504u);
    EXPECT_TRUE(dd.graphics->closeVideo());
}

TEST(GraphicsDDCleanupTest, CleanupReleasesEverythingAndSpritesMayGoAfterIt) {
    TDDBackEnd dd;
    ASSERT_TRUE(dd.initialize());
    TPixelBuffer picture = makePicture(4, 4, patternArgb);
    TPictureHandle handle = makeSprite(*dd.graphics, picture);
    EXPECT_FALSE(dd.graphics->setViewport(TRect{0, 0, 3, 3}));
    EXPECT_TRUE(dd.graphics->cleanup());
    EXPECT_EQ(dd.counters().liveObjects, 0);
    // The sprite's surface outlives cleanup because its handle is still held; destroySprite has to
    // work afterwards and release it.
    EXPECT_EQ(dd.counters().liveSurfaces, 1);
    EXPECT_FALSE(dd.graphics->beginScene());
    dd.graphics->destroySprite(handle);
    EXPECT_EQ(dd.counters().liveSurfaces, 0);
}

TEST(GraphicsDDPictureTest, PictureBuffersAreBlueFirstTopDownAndKeyedAtTheTransparentPoint) {
    TDDBackEnd dd;
    TSpriteDef description;
    // The rectangle includes its last column and row, so it describes 5 x 3 pixels, and a row
    // takes 5 * 4 = 20 bytes.
    description.setRect(TRect{0, 0, 4, 2});
    description.setTransparentMode(TMotiv::kModeColourKey, TPoint{3, 1});
    const std::unique_ptr<TPixelBuffer> keyed = dd.graphics->createPictureBuffer(description, false);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ((std::vector<int>{keyed->width, keyed->height, keyed->bytesPerPixel, keyed->stride, keyed->keyX,
                                keyed->keyY}),
              (std::vector<int>{5, 3, 4, 20, 3, 1}));
    EXPECT_FALSE(keyed->redFirst);
    EXPECT_FALSE(keyed->bottomUp);
    description.setTransparentMode(TMotiv::kModeAlpha, TPoint{0, 0});
    // A keyX of -1 means that the buffer has no key point.
    EXPECT_EQ(dd.graphics->createPictureBuffer(description, true)->keyX, -1);
    EXPECT_EQ(dd.graphics->createPictureBuffer(TSpriteDef(), true), nullptr);
}
