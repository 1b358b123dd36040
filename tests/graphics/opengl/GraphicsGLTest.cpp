/*
 * Draws through the OpenGL renderer on a real window and checks the pixels that come back in its
 * snapshot. Pictures are built in memory or decoded from a file, drawn as sprites between
 * beginScene and endScene, and compared with fixed colours, with the bounding box of the lit
 * pixels, or with a reference frame computed on the CPU from the same pictures and rectangles.
 * Rectangles include their right and bottom edges, so a width is right - left + 1. Handles made
 * through the rig are destroyed by the tests while the renderer still exists.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "graphics/PcxPicture.h"
#include "graphics/ViewRecord.h"
#include "graphics/opengl/GlRig.h"
#include "graphics/opengl/GlTexture.h"
#include "graphics/opengl/ReferenceFrame.h"
#include "support/TempDir.h"

namespace {

// The frame's last column is 319 and its last row 199; the scene tests place some sprites beyond
// them on purpose to exercise clipping.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

TRgbaPicture patternPicture(int width, int height, bool withAlpha) {
    TRgbaPicture picture;
    picture.ok = true;
    picture.width = width;
    picture.height = height;
    picture.pixels = patternRgba(width, height, withAlpha);
    return picture;
}

// Pixels are four bytes each in rows from the top: in a picture 5 wide, pixel (2, 1) starts at
// byte (1 * 5 + 2) * 4 = 28. Nothing checks the range, so x and y must lie inside the picture.
void setPixel(TRgbaPicture& picture, int x, int y, TColour colour, std::uint8_t alpha) {
    std::uint8_t* p = &picture.pixels[(std::size_t(y) * picture.width + x) * 4];
    p[0] = colourRed(colour), p[1] = colourGreen(colour), p[2] = colourBlue(colour), p[3] = alpha;
}

// A window with the OpenGL renderer on it; skipped without a display.
class GraphicsGL : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<TGlRig>(kWidth, kHeight);
        if (rig->ready()) return;
        // With the variable set, a missing display fails the test, so a run that is meant to have
        // a display cannot pass by skipping everything. Either outcome keeps the test body from
        // running with a renderer that is not ready.
        if (std::getenv("PLAYER_REQUIRE_DISPLAY"))
            FAIL() << "no OpenGL renderer on the display the script started";
        GTEST_SKIP() << "no display can be opened";
    }

    // Draws pictures (each its own handle) as one frame and answers the snapshot.
    TRgbaPicture drawFrame(const std::vector<TPictureHandle>& handles, const std::vector<TRect>& sources,
                           const std::vector<TRect>& destinations) {
        TGraphicsGL& renderer = rig->renderer();
        renderer.beginScene();
        // Order matters, since a later sprite covers an earlier one. The loop is bounded by the
        // handles alone, so the other two lists must be at least as long.
        for (std::size_t i = 0; i < handles.size(); ++i)
            renderer.drawSprite(handles[i], 0, 0, false, sources[i], destinations[i]);
        renderer.endScene(nullptr);
        return rig->snapshot();
    }

    // The bounding box and the count of pixels that are not black.
    static int countLit(const TRgbaPicture& frame, TRect& box) {
        int count = 0;
        // The box starts inside out, so the first lit pixel sets all four sides. If nothing is lit
        // it stays that way, with right and bottom at -1.
        box = TRect{frame.width, frame.height, -1, -1};
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Black pixels of a picture cannot be told from the background, so a test that
                // counts must draw colours other than black.
                if (colourAt(frame, x, y) == 0) continue;
                ++count;
                box.set(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                        std::max(box.bottom, y));
            }
        }
        return count;
    }

    // SetUp makes a new rig for each test, so no texture page or handle carries over from one test
    // to the next.
    std::unique_ptr<TGlRig> rig;
};

// The size of the texture behind a page.
void textureSize(const TTexturePage& page, int& width, int& height) {
    // The cast holds because the pages come from the OpenGL renderer. The query reads whichever
    // texture is bound, so the bind comes first, and the texture stays bound afterwards.
    glBindTexture(GL_TEXTURE_2D, static_cast<const TGlTexture*>(page.texture)->name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
}

TEST_F(GraphicsGL, EachTileIsATextureOfPowerOfTwoSides) {
    TGraphicsGL& renderer = rig->renderer();
    TPictureHandle wide = rig->makeSprite(solidPicture(300, 200, makeColour(9, 9, 9)), false);
    TPictureHandle dot = rig->makeSprite(solidPicture(1, 1, makeColour(9, 9, 9)), true);
    const TTexturePages& pages = renderer.getTexturePages();
    ASSERT_EQ(pages.getPageCount(), 3);
    // The 300 pixel wide picture splits into tiles of 256 and 44, and the single dot adds a third
    // page. The page keeps the picture's own size, 44 x 200, while the texture behind it is
    // rounded up to 64 x 256.
    const struct {
        float pageWidth, pageHeight;
        int textureWidth, textureHeight;
    } expected[] = {{256, 200, 256, 256}, {44, 200, 64, 256}, {1, 1, 2, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.getPage(i).width, expected[i].pageWidth);
        EXPECT_EQ(pages.getPage(i).height, expected[i].pageHeight);
        int width = 0, height = 0;
        textureSize(pages.getPage(i), width, height);
        EXPECT_EQ(width, expected[i].textureWidth) << i;
        EXPECT_EQ(height, expected[i].textureHeight) << i;
    }
    renderer.destroySprite(wide);
    renderer.destroySprite(dot);
    // OpenGL keeps an error until it is asked for, so this one check covers the uploads, size
    // queries and deletions above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GraphicsGL, ASameSizeDestinationCoversExactlyThePicturesPixels) {
    const int width = 37, height = 23;
    TPictureHandle white = rig->makeSprite(solidPicture(width, height, makeColour(255, 255, 255)), false);
    const TRect source{0, 0, width - 1, height - 1};
    const TRect destination{10, 20, 10 + width - 1, 20 + height - 1};
    const TRgbaPicture frame = drawFrame({white}, {source}, {destination});
    TRect box;
    // Count and box are needed together: 37 * 23 = 851 lit pixels inside a box of exactly that
    // size leave no room for a hole or a stray pixel.
    EXPECT_EQ(countLit(frame, box), width * height);
    EXPECT_TRUE(rectEquals(box, destination));
    rig->renderer().destroySprite(white);
}

TEST_F(GraphicsGL, TheLeftHalfStretchedToTwiceTheWidthCoversTheDestination) {
    TRgbaPicture picture = solidPicture(32, 16, makeColour(255, 0, 0));
    // The blue half lies outside the source rectangle, so any strong blue in the result means that
    // texels past column 15 were sampled.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) setPixel(picture, x, y, makeColour(0, 0, 255), 255);
    TPictureHandle handle = rig->makeSprite(picture, false);
    const TRect destination{40, 30, 40 + 31, 30 + 15};
    const TRgbaPicture frame = drawFrame({handle}, {TRect{0, 0, 15, 15}}, {destination});
    TRect box;
    EXPECT_EQ(countLit(frame, box), 32 * 16);
    EXPECT_TRUE(rectEquals(box, destination));
    for (int x = destination.left; x <= destination.right; ++x) {
        // Row 37 lies in the middle of the destination's rows 30 to 45, away from its upper and
        // lower edges.
        const TColour colour = colourAt(frame, x, 37);
        EXPECT_GT(colourRed(colour), colourBlue(colour)) << x;  // the red half only, up to the filter's edge
    }
    rig->renderer().destroySprite(handle);
}

TEST_F(GraphicsGL, ThreeBytePicturesOfEveryNarrowWidthUploadRowByRow) {
    // Rows of two 3-byte texels are 6 bytes, which the default row alignment would misread.
    for (int width : {1, 2, 3, 5}) {
        TRgbaPicture picture = solidPicture(width, 3, makeColour(0, 0, 0));
        // The marks are the last pixel of the first row and the first pixel of the last row. A
        // wrong row length in the upload would shift the later rows and move the green one.
        setPixel(picture, width - 1, 0, makeColour(255, 0, 0), 255);
        setPixel(picture, 0, 2, makeColour(0, 255, 0), 255);
        TPictureHandle handle = rig->makeSprite(picture, false);
        const TRgbaPicture frame =
            drawFrame({handle}, {TRect{0, 0, width - 1, 2}}, {TRect{4, 4, 4 + width - 1, 6}});
        EXPECT_EQ(colourAt(frame, 4 + width - 1, 4), makeColour(255, 0, 0)) << width;
        EXPECT_EQ(colourAt(frame, 4, 6), makeColour(0, 255, 0)) << width;
        rig->renderer().destroySprite(handle);
    }
}

TEST_F(GraphicsGL, CleanupFreesEveryPageAndSpritesMadeBeforeItDrawNothingAfterwards) {
    TGraphicsGL& renderer = rig->renderer();
    TPictureHandle handle = rig->makeSprite(solidPicture(300, 20, makeColour(1, 2, 3)), false);
    // 300 pixels need two tiles, so the count of 0 after cleanup proves that both pages went and
    // not just the first.
    ASSERT_EQ(renderer.getTexturePages().getPageCount(), 2);
    EXPECT_TRUE(renderer.cleanup());
    EXPECT_EQ(renderer.getTexturePages().getPageCount(), 0);
    // The handle outlives the pages it was made with: drawing it still answers true, and it still
    // has to be given to destroySprite.
    EXPECT_TRUE(renderer.drawSprite(handle, 300, 20, false, TRect{0, 0, 299, 19}, TRect{0, 0, 299, 19}));
    renderer.destroySprite(handle);
}

TEST_F(GraphicsGL, ASnapshotWithoutMakeSnapshotGivesAnEmptySprite) {
    TSprite sprite;
    rig->renderer().snapshotToPicture(sprite);
    EXPECT_FALSE(sprite.hasPicture());
}

TEST_F(GraphicsGL, AnAsymmetricPictureKeepsItsRowsAndChannelsThroughThePngSnapshot) {
    TRgbaPicture picture = solidPicture(64, 48, makeColour(255, 255, 255));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each quarter gets its own colour, the last one staying white, so every mix-up looks
            // different: a vertical flip puts white at the top right, a horizontal one puts green
            // at the top left, and swapped red and blue channels leave green in place.
            const bool right = x >= 32, bottom = y >= 24;
            if (!right && !bottom) setPixel(picture, x, y, makeColour(255, 0, 0), 255);
            if (right && !bottom) setPixel(picture, x, y, makeColour(0, 255, 0), 255);
            if (!right && bottom) setPixel(picture, x, y, makeColour(0, 0, 255), 255);
        }
    }
    TPictureHandle handle = rig->makeSprite(picture, false);
    TGraphicsGL& renderer = rig->renderer();
    renderer.beginScene();
    renderer.drawSprite(handle, 64, 48, false, TRect{0, 0, 63, 47}, TRect{0, 0, 63, 47});
    renderer.endScene(nullptr);
    // The snapshot has to be taken first; snapshotToPicture only hands over what makeSnapshot
    // stored, and gives an empty sprite without it.
    renderer.makeSnapshot();
    TSprite frame;
    renderer.snapshotToPicture(frame);
    TTempDir dir;
    ASSERT_TRUE(frame.saveAsPng(dir.file("frame.png")));
    // ImageMagick reads the file back, so a mistake in writing the PNG cannot be cancelled out by
    // the same mistake in reading it.
    const TRgbaPicture png = decodeWithImageMagick(dir.file("frame.png"), kWidth, kHeight);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(colourAt(png, 0, 0), makeColour(255, 0, 0));
    EXPECT_EQ(colourAt(png, 63, 0), makeColour(0, 255, 0));
    EXPECT_EQ(colourAt(png, 0, 47), makeColour(0, 0, 255));
    EXPECT_EQ(colourAt(png, 63, 47), makeColour(255, 255, 255));
    // This is the first pixel diagonally past the picture, so the background must show there.
    EXPECT_EQ(colourAt(png, 64, 48), 0u);
    renderer.destroySprite(handle);
}

// Gives alpha 0 to every pixel of the key colour, as decoding a colour-keyed picture does.
void applyKey(TRgbaPicture& picture, TColour key) {
    // Only the alpha byte at offset 3 changes; the key colour itself stays in the other three
    // bytes.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (colourAt(picture, x, y) == key)
                picture.pixels[(std::size_t(y) * picture.width + x) * 4 + 3] = 0;
}

// Swaps pixels from both ends towards the middle. Stopping at half the width matters, as going on
// would swap them back; with a width of 25 there are 12 swaps in a row and column 12 stays where
// it is.
void mirror(TRgbaPicture& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width / 2; ++x)
            for (int c = 0; c < 4; ++c)
                std::swap(picture.pixels[(std::size_t(y) * picture.width + x) * 4 + c],
                          picture.pixels[(std::size_t(y) * picture.width + picture.width - 1 - x) * 4 + c]);
}

TEST_F(GraphicsGL, ASceneOfSpritesMatchesTheCpuReference) {
    const TColour key = makeColour(255, 0, 255);
    TRgbaPicture keyed = patternPicture(30, 30, false);
    // Two sets of key pixels, a diagonal and a scattered pattern, put holes in every column. They
    // are written with alpha 255, so applyKey has to run afterwards to make them transparent.
    for (int i = 0; i < 30; ++i) setPixel(keyed, i, (i * 7) % 30, key, 255), setPixel(keyed, i, i, key, 255);
    applyKey(keyed, key);
    TRgbaPicture mirrored = patternPicture(25, 20, false);
    mirror(mirrored);
    const struct {
        TRgbaPicture picture;
        bool alpha;
        TRect source;
        TRect destination;
    } scene[] = {
        {patternPicture(300, 40, false),
         false,
         {0, 0, 299, 39},
         {-10, 2, 289, 41}},                                                       // two tiles, off the left
        {patternPicture(40, 30, false), false, {5, 5, 24, 19}, {10, 50, 29, 64}},  // cut
        {keyed, true, {0, 0, 29, 29}, {100, 10, 129, 39}},                         // keyed, over the first
        {mirrored, false, {0, 0, 24, 19}, {40, 50, 64, 69}},
        {patternPicture(60, 40, true), true, {0, 0, 59, 39}, {150, 20, 209, 59}},      // partial alpha
        {patternPicture(40, 30, false), false, {0, 0, 39, 29}, {260, 110, 339, 169}},  // twice, off the right
        {patternPicture(300, 20, false), false, {0, 0, 299, 19}, {20, 175, 169, 184}},  // half, two tiles
        {patternPicture(40, 40, false), false, {0, 0, 39, 39}, {100, 180, 139, 219}},   // off the bottom
        {patternPicture(30, 30, true), true, {0, 0, 29, 29}, {200, -10, 229, 19}},      // off the top
    };
    // The reference gets the same sprites in the same order as the renderer, because several of
    // them overlap and the result depends on which comes last.
    TReferenceFrame reference(kWidth, kHeight);
    std::vector<TPictureHandle> handles;
    std::vector<TRect> sources, destinations;
    for (const auto& sprite : scene) {
        handles.push_back(rig->makeSprite(sprite.picture, sprite.alpha));
        ASSERT_NE(handles.back(), nullptr);
        sources.push_back(sprite.source);
        destinations.push_back(sprite.destination);
        reference.drawSprite(sprite.picture, sprite.alpha, sprite.source, sprite.destination);
    }
    const TRgbaPicture frame = drawFrame(handles, sources, destinations);
    // The sizes are asserted before the comparison because the loops index both frames by the
    // constants.
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* got = frame.at(x, y);
            const TColour want = reference.at(x, y);
            const int expected[3] = {colourRed(want), colourGreen(want), colourBlue(want)};
            for (int c = 0; c < 3; ++c) {
                // The reference gives its own tolerance for each pixel, so the allowed difference
                // can vary across the frame.
                if (std::abs(got[c] - expected[c]) <= reference.toleranceAt(x, y)) continue;
                // Mismatches are counted per channel, so one pixel can add three. Only the first
                // ten are printed, which keeps a badly wrong frame from flooding the output, but
                // all of them count in the final check.
                if (++mismatches <= 10)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": " << int(got[c])
                                  << " instead of " << expected[c] << " +- " << reference.toleranceAt(x, y);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    for (TPictureHandle handle : handles) rig->renderer().destroySprite(handle);
}

// A 300 x 40 picture file's colours, with one colour that a key pixel takes out.
TColour fileColour(int x, int y) {
    // The key colour falls on every ninth diagonal, starting at (0, 0). The formula below cannot
    // produce it by chance: red reaches 255 only at x = 299, and there blue would be 255 and green
    // 0 only on row 0, where blue is 2093 % 256 = 45.
    if ((x + y) % 9 == 0) return makeColour(255, 0, 255);
    // For the 300 x 40 file, red runs from 0 to 255 and green up to 39 * 6 = 234, so neither
    // wraps; blue is reduced explicitly.
    return makeColour(std::uint8_t(x * 255 / 299), std::uint8_t(y * 6), std::uint8_t((x * 7 + y * 13) % 256));
}

// The part of the file a description cuts, mirrored and keyed as decoding does.
TRgbaPicture expectedPicture(const TSpriteDef& description) {
    const TRect cut = description.getRect();
    // The key is the colour found at the description's transparent point. Without one, 0xFFFFFFFF
    // has bits set above the three colour channels, so no file colour matches it and every pixel
    // stays opaque.
    const TColour key = description.hasTransparentPixel()
                            ? fileColour(description.getTransparent().x, description.getTransparent().y)
                            : 0xFFFFFFFFu;
    TRgbaPicture picture = solidPicture(cut.right - cut.left + 1, cut.bottom - cut.top + 1, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // A mirrored cut is read from its right edge: for columns 250 to 289, x = 0 takes
            // column 289 and x = 39 takes column 250.
            const int fileX = description.isMirrored() ? cut.right - x : cut.left + x;
            const TColour colour = fileColour(fileX, cut.top + y);
            setPixel(picture, x, y, colour, colour == key ? 0 : 255);
        }
    }
    return picture;
}

TEST_F(GraphicsGL, SpritesDecodedFromAPictureFileDrawAsTheReferenceSays) {
    TTempDir directory;
    const TFilePath file(directory.write("scene.pcx", pcxPicture(300, 40, fileColour)));
    // The view is global state shared with other code, so it is reset before use and again at the
    // end. It is set to the frame's size without scrolling, so that it adds no offset of its own
    // to the sprites' positions.
    currentView.reset();
    currentView.width = kWidth, currentView.height = kHeight;
    currentView.sceneWidth = kWidth, currentView.sceneHeight = kHeight;
    currentView.positionX = currentView.positionY = currentView.scrollX = currentView.scrollY = 0;
    currentView.viewRect = TRect{0, 0, kWidth - 1, kHeight - 1};
    // The first cut is 300 wide and spans both tiles, and the second, from 250 to 289, crosses the
    // boundary at 256. A transparent point of -1, -1 means no key; the third row's point (0, 0)
    // has the key colour in fileColour.
    const struct {
        TRect cut;
        TPoint position;
        int scale;
        bool mirrored;
        TPoint transparent;
    } rows[] = {
        {{0, 0, 299, 39}, {-20, 0}, 100, false, {-1, -1}},    // whole, two tiles, off the left
        {{250, 10, 289, 29}, {10, 50}, 100, true, {-1, -1}},  // cut across the tiles, mirrored
        {{0, 0, 59, 39}, {100, 60}, 100, false, {0, 0}},      // keyed by its top-left pixel
        {{20, 0, 59, 19}, {200, 120}, 200, false, {-1, -1}},  // twice the size
    };
    // Holding the sprites here keeps them alive until the frame is finished and compared; they are
    // destroyed at the end of the test, before the fixture lets go of the rig.
    std::vector<std::unique_ptr<TSprite>> sprites;
    TReferenceFrame reference(kWidth, kHeight);
    TGraphicsGL& renderer = rig->renderer();
    renderer.beginScene();
    for (const auto& row : rows) {
        TSpriteDef description;
        description.setPath(file);
        description.setRect(row.cut);
        description.setPosition(row.position, std::int16_t(row.scale));
        description.setMirrored(row.mirrored);
        description.setTransparent(row.transparent);
        sprites.push_back(std::make_unique<TSprite>(description));
        // The handle and the rectangles used below are read only after this call.
        sprites.back()->draw();
        ASSERT_NE(sprites.back()->getHandle(), nullptr);
        const TRect& placed = sprites.back()->getDestRect();
        // An empty destination would leave both frames without the sprite and let them agree for
        // the wrong reason.
        EXPECT_GT(placed.right, placed.left);
        // The reference takes the rectangles the sprite worked out for itself, so this test covers
        // decoding, keying, mirroring and drawing, but not whether the placement is right.
        reference.drawSprite(expectedPicture(description), description.hasTransparentPixel(),
                             sprites.back()->getSourceRect(), sprites.back()->getDestRect());
    }
    renderer.endScene(nullptr);
    const TRgbaPicture frame = rig->snapshot();
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const TColour want = reference.at(x, y), got = colourAt(frame, x, y);
            const int tolerance = reference.toleranceAt(x, y);
            // All three channels must be close, so a pixel counts once here however many of its
            // channels differ.
            const bool close = std::abs(colourRed(got) - colourRed(want)) <= tolerance &&
                               std::abs(colourGreen(got) - colourGreen(want)) <= tolerance &&
                               std::abs(colourBlue(got) - colourBlue(want)) <= tolerance;
            if (!close && ++mismatches <= 10)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got << " instead of "
                              << want;
        }
    }
    EXPECT_EQ(mismatches, 0);
    currentView.reset();
}

}  // namespace
