/*
 * Draws pictures through the Direct3D 9 renderer on a test back end and compares the presented
 * frame with the colours computed from the source picture. The fixture gives each test its own
 * initialised 40 x 24 back end; a test makes a handle, draws between beginScene and endScene, and
 * reads the frame after that, since a frame counts as shown once endScene has presented it. Where
 * the amount of work matters rather than the picture, the device's draw and SetTexture counters
 * are read instead.
 */
#include <gtest/gtest.h>

#include "files/FilePath.h"
#include "graphics/PcxPicture.h"
#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "platform/d3d9/D3DDevice.h"
#include "support/TempDir.h"

namespace {

class GraphicsD3DSpriteTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests use the
    // device without checking it again.
    void SetUp() override { ASSERT_TRUE(d3d.initialize()); }

    // ASSERT_TRUE returns without a value and so cannot stand in a function that returns a handle.
    // A failed creation is recorded by EXPECT_TRUE and the test goes on with the handle as it then
    // is.
    TPictureHandle makeSprite(TPixelBuffer& picture, bool ownTexture = false, bool alpha = false) {
        TPictureHandle handle = nullptr;
        EXPECT_TRUE(d3d.graphics->createSprite(handle, picture, ownTexture, alpha));
        return handle;
    }

    // Draws the handle's whole w x h picture with its top-left at (x, y), in one frame.
    void drawWhole(TPictureHandle handle, int w, int h, int x, int y) {
        // A failure here leaves only this helper, not the calling test, which goes on to compare
        // whatever frame was shown last.
        ASSERT_TRUE(d3d.graphics->beginScene());
        // Right and bottom are inclusive, hence the - 1: a width of 13 at x = 5 covers columns 5
        // to 17.
        EXPECT_TRUE(d3d.graphics->drawSprite(handle, w, h, false, TRect{0, 0, w - 1, h - 1},
                                             TRect{x, y, x + w - 1, y + h - 1}));
        d3d.graphics->endScene(nullptr);
    }

    const TPixelSurface& frame() { return d3d.target.lastFrame(); }

    // The first test loops over these sizes as the literals 40 and 24, so a change here has to be
    // made there too.
    TD3DBackEnd d3d{40, 24};
};

}  // namespace

// The half-pixel offset and the top-left rule map every source pixel onto one screen pixel.
TEST_F(GraphicsD3DSpriteTest, AOneToOneSpriteIsAnExactCopy) {
    const int w = 13, h = 7;
    TPixelBuffer picture = makePicture(w, h, patternArgb);
    TPictureHandle handle = makeSprite(picture);
    // The first position lies wholly inside the buffer. At (-4, -2) the left and top are cut off,
    // so screen pixel (0, 0) shows source pixel (4, 2). At (30, 20) only the first 10 columns and
    // 4 rows of the picture fit.
    for (const TPoint at : {TPoint{5, 3}, TPoint{-4, -2}, TPoint{30, 20}}) {
        drawWhole(handle, w, h, at.x, at.y);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= at.x && x < at.x + w && y >= at.y && y < at.y + h;
                // Outside the sprite the frame must be opaque black, which also shows that the
                // sprite drawn at the previous position is gone.
                const std::uint32_t expected = inside ? patternArgb(x - at.x, y - at.y) : 0xFF000000u;
                // ASSERT stops at the first wrong pixel; EXPECT could report up to 960 of them for
                // each position.
                ASSERT_EQ(frame().readArgb(x, y), expected) << x << "," << y << " at " << at.x << "," << at.y;
            }
        }
    }
    d3d.graphics->destroySprite(handle);
}

// Red top-left, green top-right, blue bottom-left, white bottom-right: rows are not flipped
// and channels not swapped anywhere from the picture to the snapshot.
TEST_F(GraphicsD3DSpriteTest, AnAsymmetricPictureKeepsItsRowsAndChannels) {
    TPixelBuffer picture = makePicture(4, 2, [](int x, int y) {
        if (y == 0) return x < 2 ? 0xFFFF0000u : 0xFF00FF00u;
        return x < 2 ? 0xFF0000FFu : 0xFFFFFFFFu;
    });
    TPictureHandle handle = makeSprite(picture);
    drawWhole(handle, 4, 2, 0, 0);
    // The snapshot has to be made before snapshotToPicture can hand it over as a picture.
    d3d.graphics->makeSnapshot();
    TSprite shot;
    d3d.graphics->snapshotToPicture(shot);
    EXPECT_EQ(shot.getPicture().readPixel(0, 0), makeColour(255, 0, 0));
    EXPECT_EQ(shot.getPicture().readPixel(3, 0), makeColour(0, 255, 0));
    EXPECT_EQ(shot.getPicture().readPixel(0, 1), makeColour(0, 0, 255));
    EXPECT_EQ(shot.getPicture().readPixel(3, 1), makeColour(255, 255, 255));
    d3d.graphics->destroySprite(handle);
}

TEST_F(GraphicsD3DSpriteTest, AKeyedPictureIsTransparentExactlyAtTheKeyAndOpaqueElsewhere) {
    // The picture loader marked the key colour with alpha 0; other pixels carry alpha of their own.
    TPixelBuffer picture = makePicture(4, 1, [](int x, int) { return x == 1 ? 0x00123456u : 0x40000000u | patternArgb(x, 0); });
    // The key point names the pixel that the lambda gave alpha 0.
    picture.keyX = 1;
    picture.keyY = 0;
    TPictureHandle handle = makeSprite(picture);
    ASSERT_TRUE(d3d.graphics->beginScene());
    // The grey goes on after beginScene and straight through the device. It differs from the black
    // of an untouched frame, so reading grey at x = 1 proves that the sprite left that pixel alone
    // and did not paint it black.
    d3d.device().clear(nullptr, kD3DClearTarget, 0xFF808080u, 1, 0);
    d3d.graphics->drawSprite(handle, 4, 1, true, TRect{0, 0, 3, 0}, TRect{0, 0, 3, 0});
    d3d.graphics->endScene(nullptr);
    EXPECT_EQ(frame().readArgb(0, 0), patternArgb(0, 0));
    EXPECT_EQ(frame().readArgb(1, 0), 0xFF808080u);
    EXPECT_EQ(frame().readArgb(3, 0), patternArgb(3, 0));
    d3d.graphics->destroySprite(handle);
}

TEST_F(GraphicsD3DSpriteTest, HalfAlphaBlendsOverWhatIsThere) {
    TPixelBuffer picture = makePicture(1, 1, [](int, int) { return 0x80FF0000u; });
    // The last argument asks for blending by the picture's alpha; 0x80 is 128 of 255.
    TPictureHandle handle = makeSprite(picture, false, true);
    ASSERT_TRUE(d3d.graphics->beginScene());
    d3d.device().clear(nullptr, kD3DClearTarget, 0xFF0000FFu, 1, 0);
    // With inclusive edges a rectangle whose corners coincide covers one pixel, here (2, 2).
    d3d.graphics->drawSprite(handle, 1, 1, false, TRect{0, 0, 0, 0}, TRect{2, 2, 2, 2});
    d3d.graphics->endScene(nullptr);
    // 255 x 128 / 255 = 128 red, 255 x 127 / 255 = 127 blue.
    EXPECT_EQ(frame().readArgb(2, 2), 0xFF80007Fu);
    d3d.graphics->destroySprite(handle);
}

TEST_F(GraphicsD3DSpriteTest, AScaledSpriteSamplesTheNearestSourcePixel) {
    TPixelBuffer picture = makePicture(3, 2, patternArgb);
    TPictureHandle handle = makeSprite(picture);
    ASSERT_TRUE(d3d.graphics->beginScene());
    // Three columns are stretched over nine and two rows over four.
    d3d.graphics->drawSprite(handle, 3, 2, false, TRect{0, 0, 2, 1}, TRect{0, 0, 8, 3});
    d3d.graphics->endScene(nullptr);
    for (int y = 0; y < 4; ++y) {
        // Integer division gives the source pixel: x = 0 to 2 gives column 0, 3 to 5 column 1, 6
        // to 8 column 2. A filter that mixes neighbours would fail at the borders between these
        // blocks.
        for (int x = 0; x < 9; ++x) EXPECT_EQ(frame().readArgb(x, y), patternArgb(x * 3 / 9, y * 2 / 4)) << x << "," << y;
    }
    d3d.graphics->destroySprite(handle);
}

TEST_F(GraphicsD3DSpriteTest, DrawingOutsideASceneDrawsNothing) {
    TPixelBuffer picture = makePicture(2, 2, patternArgb);
    TPictureHandle handle = makeSprite(picture);
    EXPECT_FALSE(d3d.graphics->drawSprite(handle, 2, 2, false, TRect{0, 0, 1, 1}, TRect{0, 0, 1, 1}));
    // The counter is compared with 0 and not with an earlier reading, so initialising and creating
    // the sprite must not draw either.
    EXPECT_EQ(d3d.device().getCounters().draws, 0);
    d3d.graphics->destroySprite(handle);
}

TEST_F(GraphicsD3DSpriteTest, PicturesAreCutIntoTilesOnSharedOrOwnPages) {
    // The picture is wider than 256, so it is cut into one tile of 256 columns and one of the
    // remaining 44.
    TPixelBuffer picture = makePicture(300, 200, patternArgb);
    TPictureHandle shared = makeSprite(picture);
    // The cast holds only for handles made by this renderer. The reference points into the handle,
    // so it must not be used after destroySprite.
    const auto& tiles = static_cast<const TD3DSpriteHandle*>(shared)->tiles;
    ASSERT_EQ(tiles.size(), 2u);
    // On shared pages even the tile of 44 columns lies on a page 256 wide.
    for (const TTextureTile& tile : tiles) EXPECT_EQ(d3d.graphics->getPages().getPage(tile.page).width, 256);
    // With a texture of its own, each page is just as large as its tile: 256 x 200 and 44 x 200.
    TPictureHandle own = makeSprite(picture, true);
    const auto& ownTiles = static_cast<const TD3DSpriteHandle*>(own)->tiles;
    ASSERT_EQ(ownTiles.size(), 2u);
    const TTexturePage& first = d3d.graphics->getPages().getPage(ownTiles[0].page);
    const TTexturePage& second = d3d.graphics->getPages().getPage(ownTiles[1].page);
    // One comparison of all four sizes makes a failure print them together.
    EXPECT_EQ((std::vector<float>{first.width, first.height, second.width, second.height}),
              (std::vector<float>{256, 200, 44, 200}));
    // A source inside the first tile draws only that tile; the second is skipped.
    ASSERT_TRUE(d3d.graphics->beginScene());
    d3d.graphics->drawSprite(shared, 300, 200, false, TRect{10, 10, 19, 19}, TRect{0, 0, 9, 9});
    d3d.graphics->endScene(nullptr);
    EXPECT_EQ(d3d.device().getCounters().draws, 1);
    // The source starts at (10, 10), so screen pixel (3, 4) shows source pixel (13, 14).
    EXPECT_EQ(frame().readArgb(3, 4), patternArgb(13, 14));
    d3d.graphics->destroySprite(shared);
    d3d.graphics->destroySprite(own);
}

// A source rectangle across the 256 boundary is drawn from both tiles without a seam.
TEST_F(GraphicsD3DSpriteTest, ASourceSpanningTwoTilesIsSeamless) {
    TPixelBuffer picture = makePicture(300, 4, patternArgb);
    TPictureHandle handle = makeSprite(picture);
    ASSERT_TRUE(d3d.graphics->beginScene());
    // Columns 240 to 255 come from the first tile and 256 to 279 from the second, so the join
    // falls between screen columns 15 and 16.
    d3d.graphics->drawSprite(handle, 300, 4, false, TRect{240, 0, 279, 3}, TRect{0, 0, 39, 3});
    d3d.graphics->endScene(nullptr);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(frame().readArgb(x, 2), patternArgb(240 + x, 2)) << x;
    d3d.graphics->destroySprite(handle);
}

TEST_F(GraphicsD3DSpriteTest, TexturesAndBlocksAreSetOnlyWhenTheyChangeWithinAFrame) {
    TPixelBuffer picture = makePicture(4, 4, patternArgb);
    TPictureHandle a = makeSprite(picture);
    TPictureHandle b = makeSprite(picture);
    // The second round must again count 1 and not 0: the texture is set anew in each frame, even
    // though the same page was in use when the last one ended.
    for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
        // The counter keeps running across frames, so each frame is measured as a difference.
        const int before = d3d.device().getCounters().setTexture;
        ASSERT_TRUE(d3d.graphics->beginScene());
        // The draws alternate between the two handles, so a renderer that set the texture for
        // every draw would count six.
        for (int i = 0; i < 3; ++i) {
            d3d.graphics->drawSprite(a, 4, 4, false, TRect{0, 0, 3, 3}, TRect{0, 0, 3, 3});
            d3d.graphics->drawSprite(b, 4, 4, false, TRect{0, 0, 3, 3}, TRect{4, 0, 7, 3});
        }
        d3d.graphics->endScene(nullptr);
        // Both pictures share one page: one SetTexture per frame.
        EXPECT_EQ(d3d.device().getCounters().setTexture - before, 1) << frameIndex;
    }
    d3d.graphics->destroySprite(a);
    d3d.graphics->destroySprite(b);
}

// A picture file keyed by a pixel of the whole file, cut and mirrored, keys the same colour as
// the uncut picture.
TEST_F(GraphicsD3DSpriteTest, ACutMirroredSpriteKeysTheColourOfTheWholePicturesPoint) {
    TTempDir directory;
    const auto colour = [](int x, int) { return x == 0 ? makeColour(9, 9, 9) : makeColour(200, std::uint8_t(x * 20), 50); };
    const std::string file = directory.write("keyed.pcx", pcxPicture(6, 2, colour));
    // Locals are destroyed in reverse order, so the guard, declared before the sprite, outlives
    // it.
    TRendererGuard current(d3d.graphics.get());
    TSpriteDef description;
    description.setPath(TFilePath(file));
    description.setRect(TRect{0, 0, 3, 1});
    // The point counts in the whole file. In the cut and mirrored picture the pixel at (0, 0) is
    // the file's column 3, so looking the key up there would make (200, 60, 50) transparent
    // instead of (9, 9, 9).
    description.setTransparentMode(TMotiv::kModeColourKey, TPoint{0, 0});
    description.setMirrored(true);
    TSprite sprite(description);
    ASSERT_TRUE(sprite.load());
    ASSERT_TRUE(d3d.graphics->beginScene());
    d3d.device().clear(nullptr, kD3DClearTarget, 0xFF0000FFu, 1, 0);
    d3d.graphics->drawSprite(sprite.getHandle(), 4, 2, true, TRect{0, 0, 3, 1}, TRect{0, 0, 3, 1});
    d3d.graphics->endScene(nullptr);
    EXPECT_EQ(frame().readArgb(3, 0), 0xFF0000FFu);  // the file's pixel 0, mirrored to the right
    // The cut keeps columns 0 to 3 and mirroring moves column x to 3 - x. Column 3 has green 3 x
    // 20 = 60, which gives C8 3C 32.
    EXPECT_EQ(frame().readArgb(0, 0), 0xFFC83C32u);  // the file's pixel 3
}
