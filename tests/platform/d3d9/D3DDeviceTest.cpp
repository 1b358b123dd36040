/*
 * These tests run a software Direct3D 9 device against a present target in memory and compare its
 * pixels and result codes with exact values. The fixture builds the chain from target to platform
 * to TD3D to device, and the tests then draw through the device inside a scene. Results are read
 * from the back buffer, or from the target's last frame after a present. The platform's faults()
 * let a test force failed locks, a lost device or missing Direct3D. The last tests build their own
 * platform because they need other sizes or no device.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d9/D3D.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/d3d9/MemoryPresentTarget.h"
#include "platform/d3d9/PixelShader.h"

namespace {

// The field order and the 20-byte size must match kXyzRhw | kDiffuse, because the device reads the
// vertices as raw bytes with this struct's size as the stride.
struct TVertex {
    float x, y, z, rhw;
    std::uint32_t diffuse;
};

// The 24-byte layout of kXyzRhw | kTex1: a position already in screen space, then one pair of
// texture coordinates.
struct TTexturedVertex {
    float x, y, z, rhw, u, v;
};

// A windowed software device of 16 x 8 pixels on a 64 x 32 desktop.
class D3DDeviceTest : public ::testing::Test {
protected:
    // The client area lies at (10, 4) on the desktop, which the front buffer test relies on. The
    // target is declared before the platform because the platform's constructor takes it.
    D3DDeviceTest() : target(16, 8, true, 10, 4), platform(target, 64, 32) {}

    void SetUp() override {
        direct3D = TD3D::create(platform, kD3DSdkVersion);
        ASSERT_TRUE(direct3D);
        TD3DPresentParameters parameters;
        parameters.windowed = true;
        ASSERT_EQ(direct3D->createDevice(0, TD3DDeviceType::Hal, nullptr, 0, parameters, device), D3DResult::kOk);
        // The parameters went in with just the windowed flag set, and createDevice fills in the
        // size of the client area and the desktop's format.
        ASSERT_EQ(parameters.backBufferWidth, 16);
        ASSERT_EQ(parameters.backBufferFormat, TD3DFormat::X8R8G8B8);
    }

    const TPixelSurface& backBuffer() {
        TD3DSurface* surface = nullptr;
        device->getBackBuffer(0, 0, surface);
        // The reference is given back at once, since one still held would make reset fail. The
        // pixels stay valid because the device itself keeps the back buffer, so the result should
        // not be kept across a reset.
        surface->release();
        return surface->pixels();
    }

    // Draws a triangle list of one colour, adding it to what is there.
    void drawAdditive(const std::vector<TVertex>& vertices) {
        // Culling is off so that callers may list the corners in either direction. One and One as
        // blend factors add the new colour to the old, and disabling stage 0 leaves the diffuse
        // colour as it is. These states stay set on the device, and the caller must have begun a
        // scene.
        device->setRenderState(TD3DRenderState::CullMode, std::uint32_t(TD3DCull::None));
        device->setRenderState(TD3DRenderState::AlphaBlendEnable, 1);
        device->setRenderState(TD3DRenderState::SrcBlend, std::uint32_t(TD3DBlend::One));
        device->setRenderState(TD3DRenderState::DestBlend, std::uint32_t(TD3DBlend::One));
        device->setTextureStageState(0, TD3DStageState::ColorOp, std::uint32_t(TD3DTextureOp::Disable));
        device->setFVF(D3DFvf::kXyzRhw | D3DFvf::kDiffuse);
        ASSERT_EQ(device->drawPrimitiveUP(TD3DPrimitive::TriangleList, int(vertices.size() / 3), vertices.data(),
                                          sizeof(TVertex)),
                  D3DResult::kOk);
    }

    TMemoryPresentTarget target;
    TD3DPlatform platform;
    std::unique_ptr<TD3D> direct3D;
    TD3DDevice* device = nullptr;
};

}  // namespace

TEST_F(D3DDeviceTest, ScenesDoNotNestAndDrawsNeedOne) {
    // All corners are at zero, so nothing visible is drawn and just the result codes count.
    const TVertex quad[3] = {};
    device->setFVF(D3DFvf::kXyzRhw | D3DFvf::kDiffuse);
    EXPECT_EQ(device->drawPrimitiveUP(TD3DPrimitive::TriangleList, 1, quad, sizeof(TVertex)), D3DResult::kInvalidCall);
    EXPECT_EQ(device->beginScene(), D3DResult::kOk);
    EXPECT_EQ(device->beginScene(), D3DResult::kInvalidCall);
    EXPECT_EQ(device->drawPrimitiveUP(TD3DPrimitive::TriangleList, 1, quad, sizeof(TVertex)), D3DResult::kOk);
    EXPECT_EQ(device->endScene(), D3DResult::kOk);
    EXPECT_EQ(device->endScene(), D3DResult::kInvalidCall);
}

// Two triangles sharing a diagonal, and a fan around a centre, cover every pixel of their
// union exactly once: the top-left rule gives each edge pixel to one triangle.
TEST_F(D3DDeviceTest, TrianglesSharingEdgesCoverEachPixelOnce) {
    // The colour has to start at 0, since the additive draws use it as a counter.
    device->clear(nullptr, kD3DClearTarget, 0, 1, 0);
    device->beginScene();
    const std::uint32_t one = 0x00010101u;
    // The first two triangles form the rectangle from (2, 1) to (10, 7), split along a diagonal.
    // The other two share the edge from (12, 0) to (13, 3).
    drawAdditive({{2, 1, 0, 1, one}, {10, 1, 0, 1, one}, {2, 7, 0, 1, one},
                  {10, 1, 0, 1, one}, {10, 7, 0, 1, one}, {2, 7, 0, 1, one},
                  {12, 0, 0, 1, one}, {15, 3, 0, 1, one}, {13, 3, 0, 1, one},
                  {12, 0, 0, 1, one}, {13, 3, 0, 1, one}, {11, 2, 0, 1, one}});
    device->endScene();
    const TPixelSurface& pixels = backBuffer();
    int covered = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t c = pixels.readArgb(x, y) & 0xFFFFFF;
            // A pixel hit twice would read 0x020202, and a gap in the rectangle reads 0. The mask
            // drops the alpha, which an X8R8G8B8 surface reads as 0xFF.
            EXPECT_LE(c, one) << x << "," << y;
            const bool inRect = x >= 2 && x < 10 && y >= 1 && y < 7;
            if (inRect) {
                EXPECT_EQ(c, one) << x << "," << y;
            }
            if (c == one) ++covered;
        }
    }
    // The rectangle alone has 8 x 6 = 48 pixels, so the other two triangles must have added some.
    EXPECT_GT(covered, 48);
}

// A texture drawn 1:1 with the half-pixel offset copies every texel to one pixel.
TEST_F(D3DDeviceTest, OneToOneTexturedQuadCopiesTexels) {
    TD3DTexture* texture = nullptr;
    ASSERT_EQ(device->createTexture(8, 4, 1, 0, TD3DFormat::A8R8G8B8, TD3DPool::Managed, texture), D3DResult::kOk);
    TD3DLockedRect locked;
    ASSERT_EQ(texture->lockRect(0, locked, nullptr, 0), D3DResult::kOk);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Red grows with x and green with y, so each texel has its own colour and a shift by a
            // single texel is noticed.
            const std::uint32_t colour = 0xFF000000u | std::uint32_t(x * 30) << 16 | std::uint32_t(y * 60) << 8;
            // Rows are found through the pitch, which need not equal the width times 4.
            std::memcpy(locked.bits + y * locked.pitch + 4 * x, &colour, 4);
        }
    }
    texture->unlockRect(0);
    device->beginScene();
    device->setTexture(0, texture);
    device->setRenderState(TD3DRenderState::CullMode, std::uint32_t(TD3DCull::None));
    device->setFVF(D3DFvf::kXyzRhw | D3DFvf::kTex1);
    const float x = 3, y = 2;
    // Direct3D 9 puts pixel centres on whole coordinates but texel centres on halves. With the
    // left edge at 2.5 and the right at 10.5, pixel 3 gets u = 0.5 / 8, the middle of texel 0.
    const TTexturedVertex strip[4] = {{x - 0.5f, y + 3.5f, 0, 1, 0, 1}, {x - 0.5f, y - 0.5f, 0, 1, 0, 0},
                                      {x + 7.5f, y + 3.5f, 0, 1, 1, 1}, {x + 7.5f, y - 0.5f, 0, 1, 1, 0}};
    ASSERT_EQ(device->drawPrimitiveUP(TD3DPrimitive::TriangleStrip, 2, strip, sizeof(TTexturedVertex)), D3DResult::kOk);
    device->endScene();
    const TPixelSurface& pixels = backBuffer();
    for (int py = 0; py < 8; ++py) {
        for (int px = 0; px < 16; ++px) {
            const bool inside = px >= 3 && px < 11 && py >= 2 && py < 6;
            // The test never clears, so pixels outside the quad must still show the black of a new
            // back buffer.
            const std::uint32_t expected = inside ? texture->pixels().readArgb(px - 3, py - 2) : 0xFF000000u;
            EXPECT_EQ(pixels.readArgb(px, py), expected) << px << "," << py;
        }
    }
}

TEST_F(D3DDeviceTest, ResetNeedsEveryDefaultPoolResourceReleased) {
    TD3DVertexBuffer* buffer = nullptr;
    TD3DTexture* managed = nullptr;
    ASSERT_EQ(device->createVertexBuffer(64, D3DUsage::kDynamic, D3DFvf::kXyz, TD3DPool::Default, buffer), D3DResult::kOk);
    ASSERT_EQ(device->createTexture(4, 4, 1, 0, TD3DFormat::A8R8G8B8, TD3DPool::Managed, managed), D3DResult::kOk);
    TD3DSurface* backBuffer = nullptr;
    device->getBackBuffer(0, 0, backBuffer);
    TD3DPresentParameters parameters;
    parameters.windowed = true;
    // Two things block the reset at this point, the vertex buffer in the default pool and the
    // reference to the back buffer. Releasing just the first is not enough, as the second attempt
    // shows.
    EXPECT_EQ(device->reset(parameters), D3DResult::kInvalidCall);
    buffer->release();
    EXPECT_EQ(device->reset(parameters), D3DResult::kInvalidCall);
    backBuffer->release();
    EXPECT_EQ(device->reset(parameters), D3DResult::kOk);
    TD3DLockedRect locked;
    // The managed texture was never released: it does not block the reset and can still be locked
    // afterwards.
    EXPECT_EQ(managed->lockRect(0, locked, nullptr, 0), D3DResult::kOk);
}

TEST_F(D3DDeviceTest, BufferLocksCheckSizeAndUsage) {
    TD3DVertexBuffer* dynamic = nullptr;
    TD3DVertexBuffer* fixed = nullptr;
    device->createVertexBuffer(100, D3DUsage::kDynamic | D3DUsage::kWriteOnly, D3DFvf::kXyz, TD3DPool::Default, dynamic);
    device->createVertexBuffer(100, 0, D3DFvf::kXyz, TD3DPool::Managed, fixed);
    void* data = nullptr;
    // Discarding the contents is allowed only for a buffer created as dynamic.
    EXPECT_EQ(fixed->lock(0, 10, data, D3DLock::kDiscard), D3DResult::kInvalidCall);
    // 90 + 20 goes past the 100 bytes of the buffer, while 90 + 10 in the next call ends exactly
    // at its end.
    EXPECT_EQ(dynamic->lock(90, 20, data, D3DLock::kNoOverwrite), D3DResult::kInvalidCall);
    ASSERT_EQ(dynamic->lock(90, 10, data, D3DLock::kNoOverwrite), D3DResult::kOk);
    // The buffer is still locked, and a second lock before unlock is refused.
    EXPECT_EQ(dynamic->lock(0, 10, data, 0), D3DResult::kInvalidCall);
    dynamic->unlock();
    // The fault makes one lock fail and is then used up, so the same call succeeds the second
    // time.
    platform.faults().failLocks = 1;
    EXPECT_EQ(dynamic->lock(0, 0, data, D3DLock::kDiscard), D3DResult::kInvalidCall);
    EXPECT_EQ(dynamic->lock(0, 0, data, D3DLock::kDiscard), D3DResult::kOk);
    // Refused locks are not recorded, which leaves the one at offset 90 and the last one. A size
    // of 0 stands for the whole buffer and is recorded as 100.
    ASSERT_EQ(dynamic->getLocks().size(), 2u);
    EXPECT_EQ(dynamic->getLocks()[1].size, 100);
}

TEST_F(D3DDeviceTest, LossLastsUntilAResetAfterTheCooperativeLevelAllowsIt) {
    // The count runs down with calls to testCooperativeLevel and not with presents: two presents
    // fail first, and the level still reports the loss twice before it allows a reset.
    platform.faults().lostFrames = 2;
    platform.faults().presentResults = {D3DResult::kDeviceLost};
    EXPECT_EQ(device->present(), D3DResult::kDeviceLost);
    EXPECT_EQ(device->present(), D3DResult::kDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), D3DResult::kDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), D3DResult::kDeviceLost);
    EXPECT_EQ(device->testCooperativeLevel(), D3DResult::kDeviceNotReset);
    TD3DPresentParameters parameters;
    parameters.windowed = true;
    EXPECT_EQ(device->reset(parameters), D3DResult::kOk);
    EXPECT_EQ(device->present(), D3DResult::kOk);
}

TEST_F(D3DDeviceTest, GammaRampChangesWhatIsShownNotTheBackBuffer) {
    device->clear(nullptr, kD3DClearTarget, 0xFF804020u, 1, 0);
    TD3DGammaRamp ramp;
    // The integer division comes first, and 257 then spreads the halved byte over 16 bits: 0x80
    // gives 0x40, stored as 0x4040. The shown colour 0x804020 thus becomes 0x402010.
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = std::uint16_t(i / 2 * 257);
    device->setGammaRamp(0, kD3DSgrNoCalibration, ramp);
    device->present();
    EXPECT_EQ(target.lastFrame().readArgb(0, 0), 0xFF402010u);
    EXPECT_EQ(backBuffer().readArgb(0, 0), 0xFF804020u);
}

// A scaled point sprite is the viewport's height times its size, within MaxPointSize.
TEST_F(D3DDeviceTest, PointSpritesScaleByTheViewportHeight) {
    struct TPoint {
        float x, y, z, size;
        std::uint32_t colour;
    };
    // The position still goes through the transforms, which the test leaves at their defaults, so
    // (0, 0) lands in the middle of the viewport. The field order must match the vertex format set
    // below.
    const TPoint point{0, 0, 0.5f, 0.5f, 0xFFFFFFFFu};
    device->clear(nullptr, kD3DClearTarget, 0, 1, 0);
    device->beginScene();
    device->setTextureStageState(0, TD3DStageState::ColorOp, std::uint32_t(TD3DTextureOp::Disable));
    device->setRenderState(TD3DRenderState::PointSpriteEnable, 1);
    device->setRenderState(TD3DRenderState::PointScaleEnable, 1);
    device->setFVF(D3DFvf::kXyz | D3DFvf::kPSize | D3DFvf::kDiffuse);
    ASSERT_EQ(device->drawPrimitiveUP(TD3DPrimitive::PointList, 1, &point, sizeof point), D3DResult::kOk);
    device->endScene();
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        // Each comparison adds 1 or 0, so the sum is the number of pixels that are not black.
        for (int x = 0; x < 16; ++x) lit += (backBuffer().readArgb(x, y) & 0xFFFFFF) != 0;
    }
    EXPECT_EQ(lit, 16);  // 8 x 0.5 = 4 pixels square around the centre (8, 4)
}

TEST_F(D3DDeviceTest, FrontBufferDataPlacesTheClientAreaOnTheDesktop) {
    device->clear(nullptr, kD3DClearTarget, 0xFF00FF00u, 1, 0);
    // Front buffer data holds what was presented, so the clear alone would not show up in it.
    device->present();
    TD3DSurface* surface = nullptr;
    ASSERT_EQ(device->createOffscreenPlainSurface(64, 32, TD3DFormat::A8R8G8B8, TD3DPool::SystemMem, surface),
              D3DResult::kOk);
    ASSERT_EQ(device->getFrontBufferData(0, surface), D3DResult::kOk);
    // The 16 x 8 client area at (10, 4) covers columns 10 to 25 and rows 4 to 11. The four samples
    // lie just inside and just outside its left and right edges, and the desktop around it reads
    // as black.
    EXPECT_EQ(surface->pixels().readArgb(9, 4), 0xFF000000u);
    EXPECT_EQ(surface->pixels().readArgb(10, 4), 0xFF00FF00u);
    EXPECT_EQ(surface->pixels().readArgb(25, 11), 0xFF00FF00u);
    EXPECT_EQ(surface->pixels().readArgb(26, 11), 0xFF000000u);
}

TEST_F(D3DDeviceTest, StretchRectScalesAnOffscreenSurfaceIntoTheBackBuffer) {
    TD3DSurface* frame = nullptr;
    ASSERT_EQ(device->createOffscreenPlainSurface(2, 2, TD3DFormat::X8R8G8B8, TD3DPool::Default, frame), D3DResult::kOk);
    frame->pixels().fill(nullptr, 0xFF123456u);
    TD3DSurface* backBuffer = nullptr;
    device->getBackBuffer(0, 0, backBuffer);
    // The right and bottom edges are exclusive, so the 2 x 2 source is scaled to 8 x 8 and (11, 7)
    // is the last pixel written. Column 3 lies just to the left and keeps its black.
    const TD3DRect dest{4, 0, 12, 8};
    EXPECT_EQ(device->stretchRect(frame, nullptr, backBuffer, &dest, TD3DFilter::None), D3DResult::kOk);
    EXPECT_EQ(backBuffer->pixels().readArgb(11, 7), 0xFF123456u);
    EXPECT_EQ(backBuffer->pixels().readArgb(3, 7), 0xFF000000u);
    TD3DDisplayMode mode;
    device->getDisplayMode(0, mode);
    EXPECT_EQ(mode.format, TD3DFormat::X8R8G8B8);
    backBuffer->release();
}

TEST(D3DFactoryTest, NoDirect3DWhenThePlatformHasNone) {
    TMemoryPresentTarget target(4, 4);
    TD3DPlatform platform(target, 4, 4);
    EXPECT_TRUE(TD3D::create(platform, kD3DSdkVersion));
    // A failed create gives a null pointer and no error code. Both a version other than
    // kD3DSdkVersion and an unavailable platform lead to it.
    EXPECT_FALSE(TD3D::create(platform, 32));
    platform.faults().unavailable = true;
    EXPECT_FALSE(TD3D::create(platform, kD3DSdkVersion));
}

// A rectangle large enough to be drawn by several threads, row band by row band, alpha-blended.
TEST(D3DDeviceBandsTest, ALargeBlendedQuadIsDrawnWhole) {
    constexpr int kSide = 640;
    TMemoryPresentTarget target(kSide, kSide);
    TD3DPlatform platform(target, kSide, kSide);
    std::unique_ptr<TD3D> direct3D = TD3D::create(platform, kD3DSdkVersion);
    TD3DPresentParameters parameters;
    parameters.windowed = true;
    TD3DDevice* device = nullptr;
    ASSERT_EQ(direct3D->createDevice(0, TD3DDeviceType::Hal, nullptr, 0, parameters, device), D3DResult::kOk);
    TD3DTexture* texture = nullptr;
    ASSERT_EQ(device->createTexture(kSide, kSide, 1, 0, TD3DFormat::A8R8G8B8, TD3DPool::Managed, texture), D3DResult::kOk);
    TD3DLockedRect locked;
    texture->lockRect(0, locked, nullptr, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Alpha runs through 0 to 255 along each row and blue follows the row, so a texel
            // fetched from the wrong place or a wrongly weighted blend changes the result.
            const std::uint32_t colour = std::uint32_t(x % 256) << 24 | 0x00FF0000u | std::uint32_t(y % 256);
            std::memcpy(locked.bits + y * locked.pitch + 4 * x, &colour, 4);
        }
    }
    texture->unlockRect(0);
    device->clear(nullptr, kD3DClearTarget, 0xFF0000FFu, 1, 0);
    device->beginScene();
    device->setTexture(0, texture);
    device->setRenderState(TD3DRenderState::CullMode, std::uint32_t(TD3DCull::None));
    device->setRenderState(TD3DRenderState::AlphaBlendEnable, 1);
    device->setRenderState(TD3DRenderState::SrcBlend, std::uint32_t(TD3DBlend::SrcAlpha));
    device->setRenderState(TD3DRenderState::DestBlend, std::uint32_t(TD3DBlend::InvSrcAlpha));
    device->setFVF(D3DFvf::kXyzRhw | D3DFvf::kTex1);
    // The quad reaches from -0.5 to 639.5, which lines up texel (x, y) with pixel (x, y). Its two
    // triangles share a diagonal, and a pixel drawn by both would be blended twice.
    const float e = kSide - 0.5f;
    const TTexturedVertex strip[4] = {{-0.5f, e, 0, 1, 0, 1}, {-0.5f, -0.5f, 0, 1, 0, 0}, {e, e, 0, 1, 1, 1}, {e, -0.5f, 0, 1, 1, 0}};
    ASSERT_EQ(device->drawPrimitiveUP(TD3DPrimitive::TriangleStrip, 2, strip, sizeof(TTexturedVertex)), D3DResult::kOk);
    device->endScene();
    device->present();
    // Steps of 7 and 5 check 92 x 128 pixels spread over the full height, enough to notice a
    // missing band without comparing all 409600.
    for (int y = 0; y < kSide; y += 7) {
        for (int x = 0; x < kSide; x += 5) {
            const std::uint32_t texel = texture->pixels().readArgb(x, y);
            // At alpha 0, which this loop meets in column 0, the backdrop must stay exactly as it
            // was cleared. Elsewhere blendOver gives the exact value to match, with the alpha
            // forced to opaque because that is how the frame reads.
            const std::uint32_t expected = texel >> 24 == 0 ? 0xFF0000FFu : blendOver(texel, 0xFF0000FFu) | 0xFF000000u;
            // ASSERT ends the test at the first wrong pixel, where EXPECT could print thousands of
            // failures.
            ASSERT_EQ(target.lastFrame().readArgb(x, y), expected) << x << "," << y;
        }
    }
}
