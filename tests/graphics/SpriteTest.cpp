/*
 * Tests how sprites load, cut, place, draw, copy, scale and save their pictures, together with the
 * bicubic scaler. The fixture writes a 4 by 3 PCX file whose colours are computed from the
 * coordinates, so a pixel read back tells which source pixel it came from. A sprite loaded while
 * the recording renderer is current gives its rows to that renderer under a handle, while one made
 * from a snapshot holds them itself, and pixelsOf reads from the right place. Placement depends on
 * the global currentView, which tests set through setView.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/PcxPicture.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/ScaleBicubic.h"
#include "graphics/Sprite.h"
#include "graphics/ViewRecord.h"
#include "graphics/codecs/ImageCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Red encodes the column and green the row: pixel (2, 1) is red 21, green 12, blue 77. The casts
// wrap from coordinate 26 on, where 261 becomes 5, so larger pictures would need another pattern.
TColour patternColour(int x, int y) {
    return makeColour(std::uint8_t(10 * x + 1), std::uint8_t(10 * y + 2), 77);
}

void setView(int x, int y, int scrollX, int scrollY, int width, int height, int sceneWidth, int sceneHeight) {
    currentView.positionX = x;
    currentView.positionY = y;
    currentView.scrollX = scrollX;
    currentView.scrollY = scrollY;
    currentView.width = width;
    currentView.height = height;
    currentView.sceneWidth = sceneWidth;
    currentView.sceneHeight = sceneHeight;
    // The visible rectangle is the view's position plus its scroll, with inclusive edges: position
    // 0, scroll 20 and width 100 give 20 to 119.
    currentView.viewRect = TRect{x + scrollX, y + scrollY, x + scrollX + width - 1, y + scrollY + height - 1};
}

class SpriteTest : public testing::Test {
protected:
    void SetUp() override {
        picture = directory.write("pattern.pcx", pcxPicture(4, 3, patternColour));
        setView(0, 0, 0, 0, 100, 100, 100, 100);
    }
    // currentView is global, so it is reset to keep one test's view out of the next.
    void TearDown() override { currentView.reset(); }

    // The pixels of a sprite's picture: the rows the renderer kept for its handle, or the plain
    // picture the sprite holds.
    const TPixelBuffer& pixelsOf(const TSprite& sprite) const {
        return sprite.getHandle() ? renderer.pictureOf(sprite.getHandle()) : sprite.getPicture();
    }
    TColour spritePixel(const TSprite& sprite, int x, int y) const {
        return pixelsOf(sprite).readPixel(x, y);
    }

    TRecordingGraphics renderer;
    // Declared after renderer so that it is destroyed first, while the renderer still exists.
    TRendererGuard current{&renderer};
    TTempDir directory;
    std::string picture;
};

TEST_F(SpriteTest, TheCodecFollowsTheExtensionWhateverItsCase) {
    // Kind 0 marks an extension that selectCodec must refuse, leaving the codec null. The dot is
    // required, and ".jpeg" is not accepted as another spelling of ".jpg".
    const struct {
        const char* extension;
        int kind;
    } rows[] = {{".png", TImageCodec::kPng},
                {".PNG", TImageCodec::kPng},
                {".Png", TImageCodec::kPng},
                {".jpg", TImageCodec::kJpeg},
                {".Pcx", TImageCodec::kPcx},
                {".gif", TImageCodec::kGif},
                {".BMP", 0},
                {".jpeg", 0},
                {"png", 0}};
    TSprite sprite;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.extension);
        TImageCodec* codec = nullptr;
        EXPECT_EQ(sprite.selectCodec(codec, row.extension), row.kind != 0);
        EXPECT_EQ(codec ? codec->getKind() : 0, row.kind);
    }
    sprite.setPath(TFilePath("/pics/a.GiF"));
    TImageCodec* own = nullptr;
    // With an empty extension the codec comes from the sprite's own path, here a.GiF.
    ASSERT_TRUE(sprite.selectCodec(own, ""));
    EXPECT_EQ(own->getKind(), TImageCodec::kGif);
    // The file holds valid PCX data under a .bmp name, so the load fails because of the extension
    // and not the content.
    directory.write("a.bmp", pcxPicture(1, 1, patternColour));
    EXPECT_FALSE(sprite.load(directory.file("a.bmp")));
}

TEST_F(SpriteTest, LoadingCutsThePictureForTheRenderer) {
    TSprite sprite;
    ASSERT_TRUE(sprite.load(picture));
    EXPECT_TRUE(rectEquals(sprite.getRect(), TRect{0, 0, 3, 2}));
    EXPECT_EQ(sprite.getTransparentMode(), TMotiv::kModeOpaque);
    const TPixelBuffer& made = sprite.getPicture();
    EXPECT_EQ(sprite.getOwner(), &renderer);
    EXPECT_EQ(made.bytesPerPixel, 4);
    EXPECT_FALSE(made.redFirst);
    EXPECT_EQ(made.keyX, -1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(spritePixel(sprite, x, y), patternColour(x, y));
    EXPECT_EQ(renderer.liveSprites.size(), 1u);
    // Clearing the sprite must also destroy its handle at the renderer, which empties liveSprites.
    sprite.clear();
    EXPECT_TRUE(renderer.liveSprites.empty());
}

TEST_F(SpriteTest, TheCutIsKeptInsideThePicture) {
    // Edges are inclusive, so the whole picture is {0, 0, 3, 2}. All -1 asks for the whole
    // picture, edges outside it are pulled in, and {0, 0, 0, 0} is a single pixel. A cut that lies
    // wholly outside or has its right edge before its left makes the load fail, and then expected
    // is not used.
    const struct {
        TRect cut;
        bool loads;
        TRect expected;
    } rows[] = {
        {{-1, -1, -1, -1}, true, {0, 0, 3, 2}},
        {{1, 1, 10, 10}, true, {1, 1, 3, 2}},
        {{-2, -1, 1, 1}, true, {0, 0, 1, 1}},
        {{0, 0, 0, 0}, true, {0, 0, 0, 0}},
        {{5, 5, 8, 8}, false, {}},
        {{2, 0, 1, 2}, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.cut.left << "," << row.cut.top << "," << row.cut.right << "," << row.cut.bottom);
        TSpriteDef description;
        description.setPath(TFilePath(picture));
        description.setRect(row.cut);
        TSprite sprite;
        ASSERT_EQ(sprite.loadDef(description), row.loads);
        if (!row.loads) continue;
        EXPECT_TRUE(rectEquals(sprite.getRect(), row.expected));
        // For the cut {1, 1, 10, 10} the right edge is pulled in to 3, so the width is 3 - 1 + 1 =
        // 3 and pixel (0, 0) is the file's pixel (1, 1).
        EXPECT_EQ(sprite.getPicture().width, row.expected.right - row.expected.left + 1);
        EXPECT_EQ(spritePixel(sprite, 0, 0), patternColour(row.expected.left, row.expected.top));
    }
}

TEST_F(SpriteTest, AMirroredSpriteIsFlippedAfterCutting) {
    TSpriteDef description;
    description.setPath(TFilePath(picture));
    description.setRect(TRect{1, 0, 3, 0});
    description.setMirrored(true);
    TSprite sprite;
    ASSERT_TRUE(sprite.loadDef(description));
    // The cut takes columns 1, 2, 3 and the flip turns them into 3, 2, 1. Flipping the whole row
    // first and cutting afterwards would give 2, 1, 0, so the order shows in both checks.
    EXPECT_EQ(spritePixel(sprite, 0, 0), patternColour(3, 0));
    EXPECT_EQ(spritePixel(sprite, 2, 0), patternColour(1, 0));
}

TEST_F(SpriteTest, LoadingByNameResetsTheDescriptionAndReloadingKeepsIt) {
    TSprite sprite;
    sprite.setRect(TRect{1, 1, 2, 2});
    sprite.setPosition(TPoint{7, 8}, 50);
    sprite.setTransparent(TPoint{1, 1});
    sprite.setMirrored(true);
    sprite.setPath(TFilePath(picture));
    // Without a name, load reads the path already set and keeps the cut, position, key pixel and
    // mirroring given before.
    ASSERT_TRUE(sprite.load());
    EXPECT_TRUE(rectEquals(sprite.getRect(), TRect{1, 1, 2, 2}));
    EXPECT_EQ(sprite.getPosition().x, 7);
    EXPECT_TRUE(sprite.hasTransparentPixel());
    EXPECT_EQ(sprite.getPicture().keyX, 1);
    EXPECT_TRUE(sprite.isMirrored());

    // Loading by name starts from a fresh description: the cut is the whole picture again, the
    // scale is back at 100 and the mirroring is gone.
    ASSERT_TRUE(sprite.load(picture));
    EXPECT_TRUE(rectEquals(sprite.getRect(), TRect{0, 0, 3, 2}));
    EXPECT_EQ(sprite.getPosition().x, 0);
    EXPECT_EQ(sprite.getScale(), 100);
    EXPECT_EQ(sprite.getTransparentMode(), TMotiv::kModeOpaque);
    EXPECT_FALSE(sprite.isMirrored());
    // The second load must have released the first handle, or two sprites would be live.
    EXPECT_EQ(renderer.liveSprites.size(), 1u);
}

TEST_F(SpriteTest, AnExplicitKeyPixelMakesItsColourTransparent) {
    TSpriteDef description;
    description.setPath(TFilePath(picture));
    description.setTransparent(TPoint{2, 1});
    TSprite sprite(description);
    // Nothing has been loaded explicitly; the first draw loads the picture from the description.
    sprite.draw();
    ASSERT_TRUE(sprite.hasPicture());
    const std::uint8_t* row = pixelsOf(sprite).getRow(1);
    // Alpha is the fourth byte of a pixel, so for x = 2 it is at offset 2 * 4 + 3 = 11. The key
    // pixel's own alpha becomes 0, while its neighbour at offset 7 stays opaque.
    EXPECT_EQ(row[2 * 4 + 3], 0);
    EXPECT_EQ(row[1 * 4 + 3], 255);
    EXPECT_EQ(sprite.getKeyColour(), 0u);  // a renderer's handle is not read as pixels
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_TRUE(renderer.draws[0].transparentPixel);
    EXPECT_EQ(renderer.draws[0].handle, sprite.getHandle());
    EXPECT_EQ(renderer.draws[0].width, 4);
    EXPECT_EQ(renderer.draws[0].height, 3);
}

TEST_F(SpriteTest, AFailedLoadIsNotRetriedByLaterDraws) {
    TLogCapture log;
    TSprite sprite;
    sprite.setPath(TFilePath(directory.file("missing.pcx")));
    sprite.draw();
    sprite.draw();
    // The first draw logs the failure and the sprite remembers it, so the second neither tries nor
    // logs again. ensureLoaded gives up for the same reason.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(renderer.draws.empty());
    EXPECT_TRUE(sprite.hasLoadFailed());
    EXPECT_FALSE(sprite.ensureLoaded());
}

TEST_F(SpriteTest, ARendererThatRefusesTheSpriteLeavesNoPicture) {
    // The file itself decodes; only the renderer's last step fails, and the sprite must not claim
    // a picture after that.
    renderer.failCreateSprite = true;
    TSprite sprite;
    EXPECT_FALSE(sprite.load(picture));
    EXPECT_FALSE(sprite.hasPicture());
}

TEST_F(SpriteTest, CopiesReloadWhileAssignmentKeepsThePicture) {
    TSprite original;
    ASSERT_TRUE(original.load(picture));
    original.setParallax(-50, 0);
    // Copy construction takes the description but not the picture, so the copy gets a handle of
    // its own when first drawn and the two never share one.
    TSprite copy(original);
    EXPECT_FALSE(copy.hasPicture());
    copy.draw();
    EXPECT_TRUE(copy.hasPicture());
    EXPECT_NE(copy.getHandle(), original.getHandle());

    TSprite assigned;
    ASSERT_TRUE(assigned.load(picture));
    TPictureHandle kept = assigned.getHandle();
    // The cut is changed first so that the checks below can tell that the assignment brought in
    // the original's description.
    assigned.setRect(TRect{0, 0, 0, 0});
    assigned = original;
    // Assignment replaces the description but leaves the loaded picture in place, and the drawing
    // rectangle goes back to all -1.
    EXPECT_EQ(assigned.getHandle(), kept);
    EXPECT_TRUE(rectEquals(assigned.getRect(), original.getRect()));
    EXPECT_TRUE(rectEquals(assigned.getDestRect(), TRect{-1, -1, -1, -1}));

    assigned.releaseTexture();
    EXPECT_FALSE(assigned.hasPicture());
    // The two still live belong to original and copy.
    EXPECT_EQ(renderer.liveSprites.size(), 2u);
    // A released picture is not a failed load, so the next draw may load it again.
    assigned.draw();
    EXPECT_TRUE(assigned.hasPicture());
}

TEST_F(SpriteTest, PlacementFollowsViewScrollParallaxAndScale) {
    struct TRow {
        const char* what;
        TPoint position;
        int width, height, scale;
        TPoint parallax;
        int viewX, viewY, scrollX, scrollY, sceneWidth;
        // The clip still includes the scroll, the source is in the picture's own pixels, and the
        // destination is where the pixels land once the scroll is taken off. All three have
        // inclusive edges, so an empty clip has its right edge one below its left.
        TRect clip, source, destination;
    };
    // In "half parallax" a scroll of 20 at -50 percent moves the sprite from 30 to 40, and taking
    // off the scroll puts it at 20. In "off the left at 50" the 20 pixels shrink to 10, from -3 to
    // 6; the three screen pixels lost on the left are six picture pixels, so the source starts at
    // 6.
    const TRow rows[] = {
        {"plain", {5, 5}, 10, 10, 100, {0, 0}, 0, 0, 0, 0, 100, {5, 5, 14, 14}, {0, 0, 9, 9}, {5, 5, 14, 14}},
        {"scrolled",
         {30, 20},
         10,
         10,
         100,
         {0, 0},
         0,
         0,
         20,
         10,
         100,
         {30, 20, 39, 29},
         {0, 0, 9, 9},
         {10, 10, 19, 19}},
        {"half parallax",
         {30, 20},
         10,
         10,
         100,
         {-50, -50},
         0,
         0,
         20,
         10,
         100,
         {40, 25, 49, 34},
         {0, 0, 9, 9},
         {20, 15, 29, 24}},
        {"outside",
         {200, 200},
         10,
         10,
         100,
         {0, 0},
         0,
         0,
         0,
         0,
         100,
         {200, 200, 199, 199},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"at the end of the int range",
         {INT32_MAX - 5, 0},
         10,
         10,
         100,
         {0, 0},
         0,
         0,
         0,
         0,
         100,
         {INT32_MAX - 5, 0, 199, 9},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"scaled to nothing",
         {5, 5},
         10,
         10,
         1,
         {0, 0},
         0,
         0,
         0,
         0,
         100,
         {5, 5, 4, 4},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"scale 50", {0, 0}, 20, 20, 50, {0, 0}, 0, 0, 0, 0, 100, {0, 0, 9, 9}, {0, 0, 19, 19}, {0, 0, 9, 9}},
        {"off the left",
         {-4, 0},
         10,
         10,
         100,
         {0, 0},
         0,
         0,
         0,
         0,
         100,
         {-4, 0, 5, 9},
         {4, 0, 9, 9},
         {0, 0, 5, 9}},
        {"off the left at 50",
         {-3, 0},
         20,
         20,
         50,
         {0, 0},
         0,
         0,
         0,
         0,
         100,
         {-3, 0, 6, 9},
         {6, 0, 19, 19},
         {0, 0, 6, 9}},
        {"panel view",
         {5, 5},
         10,
         10,
         100,
         {0, 0},
         100,
         50,
         0,
         0,
         100,
         {105, 55, 114, 64},
         {0, 0, 9, 9},
         {105, 55, 114, 64}},
        {"capped by the scene",
         {145, 0},
         10,
         10,
         100,
         {0, 0},
         0,
         0,
         60,
         0,
         50,
         {145, 0, 149, 9},
         {0, 0, 9, 9},
         {85, 0, 89, 9}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The view stays 100 by 100 in each row; only its position, the scroll and the scene width
        // vary.
        setView(row.viewX, row.viewY, row.scrollX, row.scrollY, 100, 100, row.sceneWidth, 100);
        TSprite sprite;
        // No file is loaded: the cut alone gives the size, and computeDrawRects works from the
        // description and currentView.
        sprite.setRect(TRect{0, 0, row.width - 1, row.height - 1});
        sprite.setPosition(row.position, std::int16_t(row.scale));
        sprite.setParallax(row.parallax.x, row.parallax.y);
        sprite.computeDrawRects();
        // The right edge stops at view width plus scene width less one: 199 for a scene of 100,
        // 149 for a scene of 50. At the end of the int range, position plus width would not fit in
        // an int, so the expected edge is that limit too.
        EXPECT_TRUE(rectEquals(sprite.getClipRect(), row.clip));
        EXPECT_TRUE(rectEquals(sprite.getSourceRect(), row.source));
        // When nothing is visible, as for a sprite outside the limit or scaled to no pixels,
        // source and destination are both all zero.
        EXPECT_TRUE(rectEquals(sprite.getDestRect(), row.destination));
    }
}

TEST_F(SpriteTest, DrawingAStoredPartMovesTheSourceIntoThatPart) {
    TSprite sprite;
    ASSERT_TRUE(sprite.load(picture));
    sprite.setPosition(TPoint{10, 20}, 100);
    // The part is 2 by 2 pixels, and it is drawn at the sprite's position, giving 10 to 11 and 20
    // to 21. Its offset within the picture moves the source only.
    sprite.setSourceRect(TRect{2, 1, 3, 2});
    sprite.drawSourceRect();
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_TRUE(rectEquals(renderer.draws[0].source, TRect{2, 1, 3, 2}));
    EXPECT_TRUE(rectEquals(renderer.draws[0].destination, TRect{10, 20, 11, 21}));
    // Drawing a part must leave the sprite's own cut as it was.
    EXPECT_TRUE(rectEquals(sprite.getRect(), TRect{0, 0, 3, 2}));
}

// Makes a 4-byte picture from a colour function, with alpha 200 in each pixel. The orientation is
// set before the rows are written, so that writing and later reading agree on which row is which.
// The tests release the rows themselves with freePixels.
TPixelBuffer makeSnapshot(int width, int height, const std::function<TColour(int, int)>& colour,
                          bool bottomUp = true) {
    TPixelBuffer snapshot;
    snapshot.setPacked(width, height, 4);
    snapshot.bottomUp = bottomUp;
    snapshot.keyX = snapshot.keyY = -2;
    snapshot.allocatePixels();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = snapshot.getRow(y);
        for (int x = 0; x < width; ++x) {
            const TColour c = colour(x, y);
            // writePixel returns the position of the next pixel, which carries the loop along the
            // row.
            p = snapshot.writePixel(p, colourRed(c), colourGreen(c), colourBlue(c), 200);
        }
    }
    return snapshot;
}

TEST_F(SpriteTest, ASnapshotBecomesAPlainPicture) {
    TPixelBuffer snapshot = makeSnapshot(5, 3, patternColour);
    TSprite sprite;
    sprite.fromSnapshot(snapshot);
    // Freed before the checks, so they pass only if the sprite made its own copy of the rows.
    snapshot.freePixels();
    EXPECT_EQ(TGraphicsContext::get().getCurrent(), &renderer);
    ASSERT_TRUE(sprite.hasPicture());
    // No renderer owns this picture, so it has no handle and pixelsOf reads the sprite's own rows.
    EXPECT_EQ(sprite.getOwner(), nullptr);
    EXPECT_EQ(sprite.getPicture().bytesPerPixel, 4);
    EXPECT_TRUE(rectEquals(sprite.getRect(), TRect{0, 0, 4, 2}));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(spritePixel(sprite, x, y), patternColour(x, y));
    TSprite empty;
    // A buffer without pixels must leave the sprite without a picture.
    empty.fromSnapshot(TPixelBuffer());
    EXPECT_FALSE(empty.hasPicture());
}

TEST_F(SpriteTest, ScaledCopiesOfTinyPicturesTakeTheNearestPixels) {
    TPixelBuffer snapshot = makeSnapshot(2, 2, patternColour);
    TSprite source;
    source.fromSnapshot(snapshot);
    snapshot.freePixels();
    TSprite thumbnail;
    TSprite flipped;
    {
        // With the picture loader current the copies come out as plain 3-byte pictures instead of
        // going to the recording renderer. The block ends the guard before the checks.
        const auto decoding = TRendererGuard::pictureLoader();
        ASSERT_TRUE(thumbnail.createScaledCopy(source, 4, 4, false, false));
        ASSERT_TRUE(flipped.createScaledCopy(source, 4, 4, false, true));
    }
    EXPECT_EQ(thumbnail.getPicture().bytesPerPixel, 3);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each source pixel covers a 2 by 2 block: target (3, 1) takes source (1, 0).
            EXPECT_EQ(spritePixel(thumbnail, x, y), patternColour(x / 2, y / 2));
            EXPECT_EQ(spritePixel(flipped, x, y), patternColour(x / 2, y / 2));  // bottom-up rows
        }
    }
    EXPECT_TRUE(flipped.getPicture().bottomUp);
    // Red comes first in memory: its value here is 10 * 0 + 1 = 1, where blue would give 77.
    EXPECT_EQ(flipped.getPicture().pixels()[0], colourRed(patternColour(0, 1)));
}

TEST(ScaleBicubic, WeightsSumToOne) {
    for (double d : {0.0, 0.25, 0.5, 0.9}) {
        double sum = 0;
        // The four neighbours from -1 to 2 cover the whole reach of the curve, two to either side.
        // At d = 0 the weights are 1/6, 4/6, 1/6 and 0.
        for (int m = -1; m <= 2; ++m) sum += bsplineWeight(d - m);
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
    EXPECT_NEAR(bsplineWeight(0), 4.0 / 6, 1e-12);
    EXPECT_EQ(bsplineWeight(2), 0.0);
}

// Makes a top-down picture of 3 or 4 bytes per pixel. For 3 bytes it keeps the larger 4-byte
// allocation, narrows the stride and writes the rows again, since the first filling used the wider
// layout: a row of 16 pixels shrinks from 64 to 48 bytes.
TPixelBuffer plainPicture(int width, int height, int bytesPerPixel,
                          const std::function<TColour(int, int)>& colour) {
    TPixelBuffer picture = makeSnapshot(width, height, colour, false);
    picture.bytesPerPixel = std::int8_t(bytesPerPixel);
    if (bytesPerPixel == 3) {
        picture.stride = width * 3;
        for (int y = 0; y < height; ++y) {
            std::uint8_t* p = picture.getRow(y);
            for (int x = 0; x < width; ++x) {
                const TColour c = colour(x, y);
                p = picture.writePixel(p, colourRed(c), colourGreen(c), colourBlue(c), 255);
            }
        }
    }
    return picture;
}

TEST(ScaleBicubic, FlatAreasStayFlatAndKeyPixelsStayExact) {
    const TColour flat = makeColour(255, 128, 3);
    const TColour key = makeColour(0, 255, 0);
    auto colour = [&](int x, int y) { return (x == 8 && y == 8) ? key : flat; };
    TPixelBuffer source = plainPicture(16, 16, 3, colour);
    TPixelBuffer destination;
    destination.width = destination.height = 8;
    destination.bytesPerPixel = 3;
    destination.stride = 24;
    destination.redFirst = true;
    destination.allocatePixels();
    // Halving the size maps target (4, 4) to source (8, 8), the one key pixel. With key skipping
    // on, that target gets the exact key colour and its neighbours leave it out of their average,
    // so they stay within 1 of the flat colour.
    scaleBicubic(destination, 8, 8, source, 16, 16, true, key, false, false);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const TColour c = destination.readPixel(x, y);
            if (x == 4 && y == 4) {
                EXPECT_EQ(c, key);
                continue;
            }
            EXPECT_NEAR(colourRed(c), 255, 1);
            EXPECT_NEAR(colourGreen(c), 128, 1);
            EXPECT_NEAR(colourBlue(c), 3, 1);
        }
    }
    // Without skipping, the key colour bleeds into its neighbours.
    scaleBicubic(destination, 8, 8, source, 16, 16, false, key, true, false);
    // The second scaling wrote the other byte order into the same buffer, so the flag has to
    // follow before readPixel is used.
    destination.redFirst = false;
    EXPECT_NE(destination.readPixel(4, 4), key);
    // The key's green is 255 and the flat green is 128, so a mixture of them lies above 128.
    EXPECT_GT(colourGreen(destination.readPixel(4, 4)), 128);
    source.freePixels();
    destination.freePixels();
}

TEST_F(SpriteTest, SavedPngsLoadBackWithTheirAlphaChannel) {
    TPixelBuffer snapshot = makeSnapshot(3, 2, patternColour);
    TSprite shot;
    shot.fromSnapshot(snapshot);
    snapshot.freePixels();
    shot.setTransparent(TPoint{-2, -2});
    const std::string file = directory.file("shot.png");
    ASSERT_TRUE(shot.saveAsPng(file));

    TSprite loaded;
    ASSERT_TRUE(loaded.load(file));
    EXPECT_EQ(loaded.getTransparentMode(), TMotiv::kModeAlpha);
    EXPECT_TRUE(loaded.hasAlphaChannel());
    EXPECT_TRUE(loaded.getPicture().hasAlphaKey());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(spritePixel(loaded, x, y), patternColour(x, y));
            // 200 is neither clear nor opaque, so finding it again shows that the alpha values
            // themselves went through the file.
            EXPECT_EQ(pixelsOf(loaded).getRow(y)[x * 4 + 3], 200);
        }
    }
    TSprite notPlain;
    // This sprite's rows are with the renderer, so there is no plain picture to save and saveAsPng
    // must return false.
    ASSERT_TRUE(notPlain.load(picture));
    EXPECT_FALSE(notPlain.saveAsPng(directory.file("no.png")));
}

TEST_F(SpriteTest, HeadersCompleteADescriptionWithoutDecoding) {
    // Here all zeros count as no cut, just like all -1, and become the whole picture, whereas
    // loadDef takes {0, 0, 0, 0} as a single pixel. A real cut and key pixel, as in the last row,
    // are kept.
    const struct {
        TRect cut;
        TPoint transparent;
        TRect expectedCut;
        int expectedMode;
    } rows[] = {
        {{-1, -1, -1, -1}, {-3, -3}, {0, 0, 3, 2}, TMotiv::kModeOpaque},
        {{0, 0, 0, 0}, {-3, -3}, {0, 0, 3, 2}, TMotiv::kModeOpaque},
        {{1, 1, 2, 2}, {1, 1}, {1, 1, 2, 2}, TMotiv::kModeColourKey},
    };
    for (const auto& row : rows) {
        TSpriteDef description;
        description.setPath(TFilePath(picture));
        description.setRect(row.cut);
        description.setTransparent(row.transparent);
        TSprite reader;
        ASSERT_TRUE(reader.fillDefFromPcx(description));
        EXPECT_TRUE(rectEquals(description.getRect(), row.expectedCut));
        EXPECT_EQ(description.getTransparentMode(), row.expectedMode);
        // The description is completed from the header alone, so the reader ends up with no
        // picture.
        EXPECT_FALSE(reader.hasPicture());
    }
    TSpriteDef missing;
    missing.setPath(TFilePath(directory.file("missing.png")));
    TSprite reader;
    // A missing file gives false and leaves the description's cut at all -1.
    EXPECT_FALSE(reader.fillDefFromPcx(missing));
    EXPECT_TRUE(rectEquals(missing.getRect(), TRect{-1, -1, -1, -1}));
}

}  // namespace
