/*
 * Describes a scene as plain data, draws it with two renderers and compares the results byte by
 * byte. Both drawing functions create the sprites, draw them in the order of the list, take a
 * snapshot and return it as RGBA bytes of the same layout. The scene must therefore be the same
 * list for both, and the sizes are checked before the bytes are compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/CodecTestSupport.h"
#include "graphics/Sprite.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "graphics/opengl/GlRig.h"

// The same frame drawn by the Direct3D renderer on the software device and by the OpenGL
// renderer on the display (Mesa under xvfb): 1:1 opaque sprites give identical frames, alpha
// within 1 per channel. Skipped without a display.

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct TSceneSprite {
    TRgbaPicture picture;
    bool alpha;
    TRect source;
    TRect destination;
};

TSceneSprite sceneSprite(int width, int height, bool alpha, TRect source, TPoint at) {
    TSceneSprite sprite{TRgbaPicture{}, alpha, source, TRect{}};
    // The picture is filled by hand and not decoded, so the flag has to be set here.
    sprite.picture.ok = true;
    sprite.picture.width = width;
    sprite.picture.height = height;
    sprite.picture.pixels = patternRgba(width, height, alpha);
    // The destination gets the extent of the source, which keeps the drawing 1:1: columns 5 to 34
    // placed at 200 cover 200 to 229.
    sprite.destination = TRect{at.x, at.y, at.x + source.right - source.left, at.y + source.bottom - source.top};
    return sprite;
}

// Crossing the 256 boundary of the pages, a part of a picture, a negative position, and (with
// alpha) a blended picture over them.
std::vector<TSceneSprite> makeScene(bool withAlpha) {
    // The first sprite starts at x = -20, so its column 256 falls on screen column 236. The third
    // is cut off at the left and, from row 240 on, at the bottom.
    std::vector<TSceneSprite> scene = {
        sceneSprite(300, 50, false, TRect{0, 0, 299, 49}, TPoint{-20, 10}),
        sceneSprite(40, 30, false, TRect{5, 5, 34, 24}, TPoint{200, 100}),
        sceneSprite(30, 20, false, TRect{0, 0, 29, 19}, TPoint{-7, 230}),
    };
    // Added last so that it is drawn last: its rows 30 to 59 blend over the first sprite and rows
    // 60 to 69 over the background.
    if (withAlpha) scene.push_back(sceneSprite(60, 40, true, TRect{0, 0, 59, 39}, TPoint{20, 30}));
    return scene;
}

TPictureHandle makeD3DSprite(TGraphicsD3D& graphics, const TSceneSprite& sprite) {
    const TRgbaPicture& rgba = sprite.picture;
    TPixelBuffer picture = makePicture(rgba.width, rgba.height, [&](int x, int y) {
        const std::uint8_t* p = rgba.at(x, y);
        // Packs the bytes R, G, B, A into 0xAARRGGBB. They are widened first because shifting a
        // promoted int by 24 could reach its sign bit.
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    });
    TPictureHandle handle = nullptr;
    graphics.createSprite(handle, picture, true, sprite.alpha);
    return handle;
}

TRgbaPicture drawWithD3D(const std::vector<TSceneSprite>& scene) {
    TD3DBackEnd d3d(kWidth, kHeight, kWidth + 40, kHeight + 40);
    d3d.initialize();
    std::vector<TPictureHandle> handles;
    for (const TSceneSprite& sprite : scene) handles.push_back(makeD3DSprite(*d3d.graphics, sprite));
    d3d.graphics->beginScene();
    // Later sprites cover earlier ones, so this order has to match the one in drawWithGl.
    for (std::size_t i = 0; i < scene.size(); ++i)
        d3d.graphics->drawSprite(handles[i], 0, 0, false, scene[i].source, scene[i].destination);
    d3d.graphics->endScene(nullptr);
    d3d.graphics->makeSnapshot();
    TSprite frame;
    d3d.graphics->snapshotToPicture(frame);
    TRgbaPicture result;
    result.ok = true;
    result.width = kWidth;
    result.height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const TColour c = frame.getPicture().readPixel(x, y);
            // Alpha is written as 255 and not read, so the OpenGL snapshot must carry 255 too for
            // the difference to be 0.
            result.pixels.insert(result.pixels.end(), {colourRed(c), colourGreen(c), colourBlue(c), 255});
        }
    }
    for (TPictureHandle handle : handles) d3d.graphics->destroySprite(handle);
    return result;
}

class SameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<TGlRig>(kWidth, kHeight);
        if (rig->ready()) return;
        // With the variable set, to whatever value, a missing display is a failure; otherwise the
        // test is skipped. This keeps a run that started a display from passing with nothing
        // compared.
        if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "no OpenGL renderer on the display the script started";
        GTEST_SKIP() << "no display can be opened";
    }

    TRgbaPicture drawWithGl(const std::vector<TSceneSprite>& scene) {
        std::vector<TPictureHandle> handles;
        for (const TSceneSprite& sprite : scene) handles.push_back(rig->makeSprite(sprite.picture, sprite.alpha));
        TGraphicsGL& renderer = rig->renderer();
        renderer.beginScene();
        for (std::size_t i = 0; i < scene.size(); ++i)
            renderer.drawSprite(handles[i], 0, 0, false, scene[i].source, scene[i].destination);
        renderer.endScene(nullptr);
        TRgbaPicture frame = rig->snapshot();
        for (TPictureHandle handle : handles) renderer.destroySprite(handle);
        return frame;
    }

    // The largest difference of a channel between the frames.
    static int largestDifference(const TRgbaPicture& a, const TRgbaPicture& b) {
        int largest = 0;
        // The bytes are promoted to int before subtracting, so a negative difference is not
        // wrapped. The loop runs over the length of a, so b must be at least as long; the tests
        // assert equal sizes first.
        for (std::size_t i = 0; i < a.pixels.size(); ++i) largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
        return largest;
    }

    std::unique_ptr<TGlRig> rig;
};

}  // namespace

TEST_F(SameSceneTest, OpaqueOneToOneSpritesGiveIdenticalFrames) {
    const std::vector<TSceneSprite> scene = makeScene(false);
    const TRgbaPicture gl = drawWithGl(scene);
    const TRgbaPicture d3d = drawWithD3D(scene);
    ASSERT_EQ(gl.width, d3d.width);
    ASSERT_EQ(gl.height, d3d.height);
    EXPECT_EQ(largestDifference(gl, d3d), 0);
    // Screen pixel (0, 10) shows column 20, row 0 of the first sprite.
    EXPECT_EQ(colourAt(d3d, 0, 10), colourAt(gl, 0, 10));
}

TEST_F(SameSceneTest, AlphaSpritesDifferByAtMostOnePerChannel) {
    const std::vector<TSceneSprite> scene = makeScene(true);
    const TRgbaPicture gl = drawWithGl(scene);
    const TRgbaPicture d3d = drawWithD3D(scene);
    ASSERT_EQ(gl.pixels.size(), d3d.pixels.size());
    // One step per channel is allowed because the two may round a blended value differently.
    EXPECT_LE(largestDifference(gl, d3d), 1);
}
