/*
 * Exercises the DirectDraw layer against an in-memory display: locks, colour fills, keyed and
 * stretched blits, clipping, flips, gamma and surface memory. TDisplay joins a present target, a
 * platform and a DirectDraw object; tests create surfaces through it, draw, then read pixels back
 * from the surface or from the target's last frame. A cooperative level is set before surfaces are
 * made, and changing the display mode needs the exclusive one. Surfaces are raw pointers that a
 * test releases itself, and the platform's counters show whether something stayed alive.
 */
#include <gtest/gtest.h>

#include "graphics/WindowFrame.h"
#include "platform/d3d9/MemoryPresentTarget.h"
#include "platform/ddraw/DDrawClipper.h"
#include "platform/ddraw/DDrawPlatform.h"
#include "platform/ddraw/DDrawSurface.h"
#include "platform/ddraw/DirectDraw.h"

namespace {

// The window the clipper is bound to; the present target knows where its client area lies.
class TStillWindow : public TWindowFrame {
public:
    TRect getWindowRect() const override { return TRect{10, 4, 26, 12}; }
    TRect getClientRect() const override { return TRect{0, 0, 16, 8}; }
    void setVisible(bool) override {}
    void move(int, int, int, int, bool) override {}
};

// A desktop of 64 x 48 pixels with the client area of a 16 x 8 window at (10, 4).
struct TDisplay {
    explicit TDisplay(TD3DFormat format = TD3DFormat::X8R8G8B8)
        : target(16, 8, true, 10, 4), platform(target, 64, 48, format) {
        directDraw = TDirectDraw::create(platform);
    }

    // Answers null when creation fails, which the test of refused surfaces relies on. The caller
    // owns one reference and must release it.
    TDDSurface* offscreen(int width, int height, std::uint32_t memory = 0) {
        TDDSurfaceDesc desc;
        desc.caps = DDSCaps::kOffscreenPlain | memory;
        desc.width = width;
        desc.height = height;
        TDDSurface* surface = nullptr;
        return ddFailed(directDraw->createSurface(desc, surface)) ? nullptr : surface;
    }

    // Writes 0xAARRGGBB colours of colour(x, y) into the surface through a lock.
    template <typename Colour>
    void paint(TDDSurface& surface, Colour colour) {
        for (int y = 0; y < surface.pixels().height(); ++y) {
            for (int x = 0; x < surface.pixels().width(); ++x) surface.pixels().writeArgb(x, y, colour(x, y));
        }
    }

    // The members are built in this order because each needs the one before it; destruction runs
    // the other way round.
    TMemoryPresentTarget target;
    TDDPlatform platform;
    std::unique_ptr<TDirectDraw> directDraw;
};

// For the coordinates used here red alone tells the column and green alone the row, since 17 and
// 29 are odd and their multiples do not repeat within 256 steps. A shifted copy therefore shows
// up. pattern(8, 2) is 0xFF883A32: 8 * 17 = 136, 2 * 29 = 58, 10 * 5 = 50.
std::uint32_t pattern(int x, int y) {
    return 0xFF000000u | std::uint32_t(x * 17 % 256) << 16 | std::uint32_t(y * 29 % 256) << 8 |
           std::uint32_t((x + y) * 5 % 256);
}

class DirectDrawTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(display.directDraw->setCooperativeLevel(nullptr, DDScl::kNormal), DDResult::kOk);
    }
    TDisplay display;
};

}  // namespace

TEST_F(DirectDrawTest, ALockAnswersPitchFormatAndTheRectanglesFirstPixel) {
    TDDSurface* surface = display.offscreen(5, 3);
    ASSERT_NE(surface, nullptr);
    const TD3DRect part{1, 2, 3, 3};
    TDDSurfaceDesc locked;
    ASSERT_EQ(surface->lock(&part, locked, kDDLockWait), DDResult::kOk);
    // Five pixels of four bytes make 20; the rectangle starts at column 1 of row 2, so bits points
    // 4 bytes into that row.
    EXPECT_EQ(locked.pitch, 20);
    EXPECT_EQ(locked.bits, surface->pixels().row(2) + 4);
    EXPECT_EQ(locked.pixelFormat.bitCount, 32);
    EXPECT_EQ(locked.pixelFormat.redMask, 0xFF0000u);
    // The wait flag does not make a second lock wait: while the first is held, both a lock and a
    // fill answer busy.
    EXPECT_EQ(surface->lock(nullptr, locked, kDDLockWait), DDResult::kSurfaceBusy);
    EXPECT_EQ(surface->blt(nullptr, nullptr, nullptr, DDBlt::kColourFill, 0), DDResult::kSurfaceBusy);
    EXPECT_EQ(surface->unlock(), DDResult::kOk);
    EXPECT_EQ(surface->unlock(), DDResult::kNotLocked);
    const TD3DRect outside{3, 0, 6, 1};
    EXPECT_EQ(surface->lock(&outside, locked, kDDLockWait), DDResult::kInvalidRect);
    surface->release();
    EXPECT_EQ(display.platform.counters().liveSurfaces, 0);
}

// Fill colours are raw pixels of the surface's own format.
TEST(DirectDrawFormatTest, ColourFillsTakeRawPixelsOfTheSurfacesFormat) {
    struct TCase {
        TD3DFormat desktop;
        std::uint32_t raw;
        std::uint32_t argb;
        int bits;
    };
    // A 16-bit raw value is widened on reading: 0xF800 has its five red bits set and reads as 255
    // red, 0x07E0 its six green bits and reads as 255 green. The 32-bit desktop format has no
    // alpha, so the top byte reads as 0xFF.
    for (const TCase& c : {TCase{TD3DFormat::X8R8G8B8, 0x00123456u, 0xFF123456u, 32},
                           TCase{TD3DFormat::R5G6B5, 0xF800u, 0xFFFF0000u, 16},
                           TCase{TD3DFormat::R5G6B5, 0x07E0u, 0xFF00FF00u, 16}}) {
        TDisplay display(c.desktop);
        display.directDraw->setCooperativeLevel(nullptr, DDScl::kNormal);
        TDDSurface* surface = display.offscreen(4, 4);
        // Right and bottom are exclusive: the fill covers (1, 1) and (2, 1), while (0, 1) and (1,
        // 2) keep the black of a new surface.
        const TD3DRect part{1, 1, 3, 2};
        ASSERT_EQ(surface->blt(&part, nullptr, nullptr, DDBlt::kColourFill | DDBlt::kWait, c.raw),
                  DDResult::kOk);
        EXPECT_EQ(surface->pixels().readArgb(1, 1), c.argb);
        EXPECT_EQ(surface->pixels().readArgb(2, 1), c.argb);
        EXPECT_EQ(surface->pixels().readArgb(0, 1), 0xFF000000u);
        EXPECT_EQ(surface->pixels().readArgb(1, 2), 0xFF000000u);
        TDDPixelFormat format;
        surface->getPixelFormat(format);
        EXPECT_EQ(format.bitCount, c.bits);
        surface->release();
    }
}

TEST_F(DirectDrawTest, BltFastWithTheSourceKeyLeavesKeyPixelsAndCopiesTheRestExactly) {
    TDDSurface* sprite = display.offscreen(6, 4);
    TDDSurface* back = display.offscreen(20, 10);
    const std::uint32_t key = 0xFF00FF00u;
    display.paint(*sprite, [&](int x, int y) { return (x + y) % 3 == 0 ? key : pattern(x, y); });
    // The key is given as raw surface bits, so the 0xFF alpha of the painted colour is left out.
    sprite->setColourKey(kDDColourKeySrcBlt, TDDColourKey{0x00FF00, 0x00FF00});
    back->blt(nullptr, nullptr, nullptr, DDBlt::kColourFill, 0x808080);
    const TD3DRect source{1, 0, 6, 4};
    ASSERT_EQ(back->bltFast(3, 2, *sprite, &source, DDBltFast::kSrcColourKey | DDBltFast::kWait),
              DDResult::kOk);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Undoes the placement: the source starts at column 1 and lands at (3, 2), covering
            // columns 3 to 7 and rows 2 to 5. For (5, 2) the source is (3, 0), where 3 % 3 is 0,
            // so the grey fill must remain.
            const int sx = x - 3 + 1, sy = y - 2;
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
            const bool keyed = inside && (sx + sy) % 3 == 0;
            const std::uint32_t expected = inside && !keyed ? pattern(sx, sy) : 0xFF808080u;
            ASSERT_EQ(back->pixels().readArgb(x, y), expected) << x << "," << y;
        }
    }
    // Without the flag the key colour is copied too.
    back->bltFast(3, 2, *sprite, &source, DDBltFast::kWait);
    EXPECT_EQ(back->pixels().readArgb(5, 2), key);
    EXPECT_EQ(display.platform.counters().bltFast, 2);
    sprite->release();
    back->release();
}

TEST_F(DirectDrawTest, AStretchingBltTakesTheNearestPixelAndSkipsTheKey) {
    TDDSurface* sprite = display.offscreen(3, 2);
    TDDSurface* back = display.offscreen(9, 4);
    display.paint(*sprite, [](int x, int y) { return x == 1 && y == 0 ? 0xFF0000FFu : pattern(x, y); });
    sprite->setColourKey(kDDColourKeySrcBlt, TDDColourKey{0x0000FF, 0x0000FF});
    back->blt(nullptr, nullptr, nullptr, DDBlt::kColourFill, 0x101010);
    ASSERT_EQ(back->blt(nullptr, sprite, nullptr, DDBlt::kKeySrc | DDBlt::kWait), DDResult::kOk);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Whole-number division picks the source pixel: columns 3 to 5 come from column 1 and
            // rows 0 and 1 from row 0, so the key pixel leaves a 3 by 2 block of the fill colour.
            const int sx = x * 3 / 9, sy = y * 2 / 4;
            const std::uint32_t expected = sx == 1 && sy == 0 ? 0xFF101010u : pattern(sx, sy);
            EXPECT_EQ(back->pixels().readArgb(x, y), expected) << x << "," << y;
        }
    }
    // blt ran twice, but the colour fill is not counted.
    EXPECT_EQ(display.platform.counters().blt, 1);
    sprite->release();
    back->release();
}

TEST_F(DirectDrawTest, BlitsLeavingTheSurfaceFailWithoutAClipper) {
    TDDSurface* sprite = display.offscreen(4, 4);
    TDDSurface* back = display.offscreen(8, 8);
    EXPECT_EQ(back->bltFast(6, 0, *sprite, nullptr, DDBltFast::kWait), DDResult::kInvalidRect);
    const TD3DRect over{-1, 0, 3, 4};
    EXPECT_EQ(back->blt(&over, sprite, nullptr, DDBlt::kWait), DDResult::kInvalidRect);
    // The position fits here; the call fails because sprite was never given a colour key.
    EXPECT_EQ(back->bltFast(0, 0, *sprite, nullptr, DDBltFast::kSrcColourKey), DDResult::kNoColourKey);
    sprite->release();
    back->release();
}

// The windowed primary covers the desktop; the clipper cuts blits to the client area, which is
// what the present target shows.
TEST_F(DirectDrawTest, AClippedBlitOntoTheWindowedPrimaryShowsTheClientArea) {
    TDDSurfaceDesc desc;
    desc.caps = DDSCaps::kPrimarySurface;
    TDDSurface* primary = nullptr;
    ASSERT_EQ(display.directDraw->createSurface(desc, primary), DDResult::kOk);
    EXPECT_EQ(primary->pixels().width(), 64);
    TDDClipper* clipper = nullptr;
    display.directDraw->createClipper(clipper);
    primary->setClipper(clipper);
    // The primary keeps its own reference, so clipper stays usable below until the primary is
    // released.
    clipper->release();
    TDDSurface* back = display.offscreen(16, 8);
    display.paint(*back, pattern);
    // Unbound, the clipper lets nothing through.
    ASSERT_EQ(primary->blt(nullptr, back, nullptr, DDBlt::kDoNotWait), DDResult::kOk);
    EXPECT_EQ(primary->pixels().readArgb(12, 6), 0xFF000000u);
    TStillWindow window;
    clipper->setWindow(&window);
    const TD3DRect beside{2, 2, 18, 10};  // over the left edge of the client area
    ASSERT_EQ(primary->blt(&beside, back, nullptr, DDBlt::kDoNotWait), DDResult::kOk);
    EXPECT_EQ(primary->pixels().readArgb(9, 4), 0xFF000000u);
    // Column 10 is 8 right of the rectangle's left edge 2 and row 4 is 2 below its top, so the
    // first visible pixel comes from (8, 2): the source is cut, not shifted or rescaled.
    EXPECT_EQ(primary->pixels().readArgb(10, 4), pattern(8, 2));
    const TPixelSurface& shown = display.target.lastFrame();
    ASSERT_EQ(shown.width(), 16);
    EXPECT_EQ(shown.readArgb(0, 0), pattern(8, 2));
    EXPECT_EQ(shown.readArgb(7, 5), pattern(15, 7));
    // The blit ended at desktop column 18, which is column 8 of the client area, so the rest is
    // still black.
    EXPECT_EQ(shown.readArgb(8, 0), 0xFF000000u);
    const TD3DRect client{10, 4, 26, 12};
    primary->blt(&client, back, nullptr, DDBlt::kDoNotWait);
    EXPECT_EQ(display.target.lastFrame().readArgb(15, 7), pattern(15, 7));
    TDDGammaRamp ramp;
    EXPECT_EQ(primary->getGammaRamp(ramp), DDResult::kUnsupported);
    back->release();
    primary->release();
    EXPECT_EQ(display.platform.counters().liveSurfaces, 0);
    // The DirectDraw object is still held by display; the clipper went with the primary.
    EXPECT_EQ(display.platform.counters().liveObjects, 1);
}

TEST(DirectDrawFullScreenTest, AFlipShowsTheBackBufferThroughTheGammaRamp) {
    TDisplay display;
    ASSERT_EQ(display.directDraw->setCooperativeLevel(nullptr, DDScl::kExclusive | DDScl::kFullScreen),
              DDResult::kOk);
    ASSERT_EQ(display.directDraw->setDisplayMode(8, 6, 32, 0, 0), DDResult::kOk);
    TDDSurfaceDesc desc;
    desc.caps = DDSCaps::kPrimarySurface | DDSCaps::kFlip | DDSCaps::kComplex | DDSCaps::k3DDevice;
    desc.backBufferCount = 1;
    TDDSurface* primary = nullptr;
    ASSERT_EQ(display.directDraw->createSurface(desc, primary), DDResult::kOk);
    TDDSurface* back = nullptr;
    ASSERT_EQ(primary->getAttachedSurface(DDSCaps::kBackBuffer, back), DDResult::kOk);
    back->blt(nullptr, nullptr, nullptr, DDBlt::kColourFill, 0xC08040);
    ASSERT_EQ(primary->flip(kDDFlipWait), DDResult::kOk);
    EXPECT_EQ(display.target.lastFrame().width(), 8);
    EXPECT_EQ(display.target.lastFrame().readArgb(3, 3), 0xFFC08040u);
    EXPECT_EQ(back->pixels().readArgb(3, 3), 0xFF000000u);  // the old front
    TDDGammaRamp ramp;
    ASSERT_EQ(primary->getGammaRamp(ramp), DDResult::kOk);
    EXPECT_EQ(ramp.red[255], 65535);
    // Halves each channel: an entry is 16 bits wide with the result in its high byte. 0xC0 is 192,
    // gives 96 * 256 and shows as 0x60; 0x80 and 0x40 become 0x40 and 0x20.
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = std::uint16_t(i / 2 * 256);
    ASSERT_EQ(primary->setGammaRamp(0, ramp), DDResult::kOk);
    // Setting the ramp alone changes the shown frame, without another flip.
    EXPECT_EQ(display.target.lastFrame().readArgb(3, 3), 0xFF604020u);
    EXPECT_EQ(back->flip(kDDFlipWait), DDResult::kNotFlippable);
    // getAttachedSurface handed out a reference, so back needs its own release besides that of the
    // primary.
    back->release();
    primary->release();
    display.directDraw.reset();
    EXPECT_EQ(display.platform.getDisplay().width, 64);
    EXPECT_EQ(display.platform.counters().liveSurfaces, 0);
}

TEST(DirectDrawFullScreenTest, AFlippingChainNeedsTheExclusiveLevelAndAModeNeedsIt) {
    TDisplay display;
    display.directDraw->setCooperativeLevel(nullptr, DDScl::kNormal);
    EXPECT_EQ(display.directDraw->setDisplayMode(8, 6, 32, 0, 0), DDResult::kNoCooperativeLevel);
    TDDSurfaceDesc desc;
    desc.caps = DDSCaps::kPrimarySurface | DDSCaps::kFlip | DDSCaps::kComplex;
    desc.backBufferCount = 1;
    TDDSurface* primary = nullptr;
    EXPECT_EQ(display.directDraw->createSurface(desc, primary), DDResult::kInvalidParams);
    // The exclusive level is refused unless full screen is asked for with it.
    EXPECT_EQ(display.directDraw->setCooperativeLevel(nullptr, DDScl::kExclusive), DDResult::kInvalidParams);
}

TEST_F(DirectDrawTest, VideoMemoryRefusesSurfacesWiderThanTheDisplayWithoutTheCap) {
    display.platform.faults().caps2 = 0;
    // 65 columns are one more than the desktop has; the refused surface must not appear in the
    // counters below.
    EXPECT_EQ(display.offscreen(65, 4), nullptr);
    TDDSurface* system = display.offscreen(65, 4, DDSCaps::kSystemMemory);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->getCaps() & DDSCaps::kSystemMemory);
    display.platform.faults().caps2 = DDCaps2::kWideSurfaces;
    TDDSurface* wide = display.offscreen(65, 4);
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->getCaps() & DDSCaps::kVideoMemory);
    EXPECT_EQ(display.platform.counters().systemSurfaces, 1);
    EXPECT_EQ(display.platform.counters().videoSurfaces, 1);
    system->release();
    wide->release();
}

TEST(DirectDrawCreateTest, AnUnavailableDisplayHasNoDirectDraw) {
    TMemoryPresentTarget target(4, 4);
    TDDPlatform platform(target, 4, 4);
    platform.faults().unavailable = true;
    EXPECT_EQ(TDirectDraw::create(platform), nullptr);
}
