/*
 * Checks the pixel buffers, the picture loader that creates them, the guards that choose the
 * current renderer, and the sizing of a window around its client area. The buffer tests fill a 3 x
 * 2 picture from formulas of x and y and compare what comes back through the buffer's own methods,
 * many of them in all eight pixel formats. The loader and guard tests share the one object behind
 * TGraphicsContext::get(), so state left there by one test is seen by the next unless reset() is
 * called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/WindowFrame.h"
#include "store/SpriteDef.h"

namespace {

struct TFormat {
    int bytesPerPixel;
    bool redFirst;
    bool bottomUp;
};

// Gives the 2 x 2 x 2 = 8 combinations, three-byte formats first.
std::vector<TFormat> allFormats() {
    std::vector<TFormat> formats;
    for (int bytes : {3, 4})
        for (bool redFirst : {false, true})
            for (bool bottomUp : {false, true}) formats.push_back({bytes, redFirst, bottomUp});
    return formats;
}

constexpr int kWidth = 3;
constexpr int kHeight = 2;

// Red is 10 to 12, green 20 to 21 and blue 30 to 32. The ranges do not overlap, so swapped
// channels show up as a wrong colour. Pixel (2, 1) is (12, 21, 32).
TColour fixtureColour(int x, int y) {
    return makeColour(std::uint8_t(10 + x), std::uint8_t(20 + y), std::uint8_t(30 + x * y));
}
// Runs from 100 to 105 with a different value at each pixel, since 3 is the width. It is never 0
// or 255, so it can be told from a cleared alpha and from an opaque one.
std::uint8_t fixtureAlpha(int x, int y) {
    return std::uint8_t(100 + x + 3 * y);
}

// A 3 x 2 picture with a different colour at every pixel, padded rows.
struct TPicture {
    // With fill false the pixels stay as allocated, which is what the destination of a copy needs.
    // The size and stride have to be set before allocatePixels.
    explicit TPicture(const TFormat& format, bool fill = true) {
        buffer.width = kWidth;
        buffer.height = kHeight;
        buffer.bytesPerPixel = std::int8_t(format.bytesPerPixel);
        // Gives 14 or 17 bytes a row, of which 9 or 12 are pixels. Code that steps from row to row
        // without the stride lands on the wrong byte.
        buffer.stride = kWidth * format.bytesPerPixel + 5;
        buffer.redFirst = format.redFirst;
        buffer.bottomUp = format.bottomUp;
        buffer.allocatePixels();
        for (int y = 0; fill && y < kHeight; ++y) {
            std::uint8_t* p = buffer.getRow(y);
            for (int x = 0; x < kWidth; ++x) {
                const TColour c = fixtureColour(x, y);
                // writePixel returns the place of the next pixel, so the loop needs no knowledge
                // of the pixel size or channel order.
                p = buffer.writePixel(p, colourRed(c), colourGreen(c), colourBlue(c), fixtureAlpha(x, y));
            }
        }
    }
    ~TPicture() { buffer.freePixels(); }
    // Valid for four-byte formats only, where alpha is the last byte in either channel order.
    std::uint8_t alphaAt(int x, int y) const { return buffer.getRow(y)[x * 4 + 3]; }
    TPixelBuffer buffer;
};

TEST(PixelBuffer, EveryFormatReadsBackTheColoursWritten) {
    for (const TFormat& format : allFormats()) {
        TPicture picture(format);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) EXPECT_EQ(picture.buffer.readPixel(x, y), fixtureColour(x, y));
        // Outside the picture the answers are 0 and null. No fixture colour is 0, so this cannot
        // be confused with a pixel.
        EXPECT_EQ(picture.buffer.readPixel(kWidth, 0), 0u);
        EXPECT_EQ(picture.buffer.readPixel(0, -1), 0u);
        EXPECT_EQ(picture.buffer.getRow(kHeight), nullptr);
    }
    // A buffer without pixels answers the same way, and writePixel hands the null pointer back.
    TPixelBuffer empty;
    EXPECT_EQ(empty.getRow(0), nullptr);
    EXPECT_EQ(empty.readPixel(0, 0), 0u);
    EXPECT_EQ(empty.writePixel(nullptr, 1, 2, 3, 4), nullptr);
}

TEST(PixelBuffer, BottomUpRowsLieReversedInMemory) {
    TPicture picture({3, true, true});
    // Row 0 is the second of two rows in memory, one stride of 14 bytes from the start.
    EXPECT_EQ(picture.buffer.getRow(0), picture.buffer.pixels() + picture.buffer.stride);
    EXPECT_EQ(picture.buffer.pixels()[0], colourRed(fixtureColour(0, 1)));
}

TEST(PixelBuffer, CopyConvertsBetweenEveryPairOfFormats) {
    for (const TFormat& from : allFormats()) {
        for (const TFormat& to : allFormats()) {
            SCOPED_TRACE(testing::Message() << from.bytesPerPixel << from.redFirst << from.bottomUp << " -> "
                                            << to.bytesPerPixel << to.redFirst << to.bottomUp);
            TPicture source(from);
            TPicture destination(to, false);
            // The right and bottom edges of a picture rectangle are inclusive, so 0 to 2 and 0 to
            // 1 cover all 3 x 2 pixels.
            destination.buffer.copyPixels(TRect{0, 0, kWidth - 1, kHeight - 1}, source.buffer);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    EXPECT_EQ(destination.buffer.readPixel(x, y), fixtureColour(x, y));
                    if (to.bytesPerPixel == 4) {
                        // A source without alpha must come out opaque; otherwise the alpha is
                        // carried over unchanged.
                        EXPECT_EQ(destination.alphaAt(x, y),
                                  from.bytesPerPixel == 4 ? fixtureAlpha(x, y) : 255);
                    }
                }
            }
        }
    }
}

TEST(PixelBuffer, CopyTakesTheBlockAtTheSourceCorner) {
    TPicture source({4, false, false});
    TPicture destination({3, true, true}, false);
    // Shrinking the size after the allocation keeps the memory and stride, and leaves a target of
    // 2 x 1 pixels.
    destination.buffer.width = 2;
    destination.buffer.height = 1;
    // The rectangle reaches far beyond both pictures. Its corner (1, 1) picks the first source
    // pixel, and just two columns and one row are left from there.
    destination.buffer.copyPixels(TRect{1, 1, 99, 99}, source.buffer);
    EXPECT_EQ(destination.buffer.readPixel(0, 0), fixtureColour(1, 1));
    EXPECT_EQ(destination.buffer.readPixel(1, 0), fixtureColour(2, 1));
}

TEST(PixelBuffer, CopyStopsAtTheSourceEdge) {
    TPicture source({3, false, false});
    TPicture destination({3, false, false}, false);
    // (2, 1) is the last source pixel, so one pixel is copied and the rest of the destination
    // keeps the zeros of its allocation.
    destination.buffer.copyPixels(TRect{2, 1, 2, 1}, source.buffer);
    EXPECT_EQ(destination.buffer.readPixel(0, 0), fixtureColour(2, 1));
    EXPECT_EQ(destination.buffer.readPixel(1, 0), 0u);
    EXPECT_EQ(destination.buffer.readPixel(0, 1), 0u);
}

TEST(PixelBuffer, MirrorReversesEveryRow) {
    for (const TFormat& format : allFormats()) {
        TPicture picture(format);
        picture.buffer.mirrorPixels();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(picture.buffer.readPixel(x, y), fixtureColour(kWidth - 1 - x, y));
        if (format.bytesPerPixel == 4) {
            // Alpha has to travel with its colour: the 102 of (2, 0) arrives at (0, 0).
            EXPECT_EQ(picture.alphaAt(0, 0), fixtureAlpha(2, 0));
        }
    }
    // A row of one pixel has no partner to swap with and must stay as it is.
    TPicture narrow({3, false, false});
    narrow.buffer.width = 1;
    narrow.buffer.mirrorPixels();
    EXPECT_EQ(narrow.buffer.readPixel(0, 1), fixtureColour(0, 1));
}

TEST(PixelBuffer, ColourKeyClearsAlphaExactlyWhereTheColourMatches) {
    TRecordingGraphics renderer;
    for (const TFormat& format : allFormats()) {
        TPicture picture(format);
        // Takes the row padding too, so the comparison below covers the whole allocation.
        std::vector<std::uint8_t> before(picture.buffer.pixels(),
                                         picture.buffer.pixels() + picture.buffer.byteSize());
        renderer.applyColorKey(picture.buffer, fixtureColour(1, 1));
        if (format.bytesPerPixel == 3) {
            // Three-byte pixels have no alpha to clear, so not a single byte may change.
            EXPECT_EQ(std::vector<std::uint8_t>(picture.buffer.pixels(),
                                                picture.buffer.pixels() + picture.buffer.byteSize()),
                      before);
            continue;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The key colour (11, 21, 31) occurs once in the picture; the other five pixels
                // keep their alpha.
                EXPECT_EQ(picture.alphaAt(x, y), (x == 1 && y == 1) ? 0 : fixtureAlpha(x, y));
            }
        }
    }
}

TEST(PixelBuffer, AllocationRefusesSizesBeyondTheIntRangeAndZeroFills) {
    TPixelBuffer huge;
    // 300000 rows of 1200000 bytes are 3.6 x 10^11 bytes, far above the int limit of 2147483647.
    huge.width = huge.height = 300000;
    huge.bytesPerPixel = 4;
    huge.stride = 1200000;
    EXPECT_FALSE(huge.allocatePixels());
    EXPECT_EQ(huge.pixels(), nullptr);

    TPixelBuffer small;
    small.width = small.height = 4;
    small.stride = 12;
    ASSERT_TRUE(small.allocatePixels());
    // 4 rows of 12 bytes make the 48 bytes checked.
    EXPECT_EQ(std::vector<std::uint8_t>(small.pixels(), small.pixels() + 48),
              std::vector<std::uint8_t>(48, 0));
    small.freePixels();
}

TEST(PictureLoader, BuffersArePaddedToEightPixelsInTheLoaderFormat) {
    TGraphicsContext::get().reset();
    TRecordingGraphics renderer;
    TGraphicsPictureLoader* loader = &TGraphicsContext::get().getPictureLoader();
    TSpriteDef description;
    // With inclusive edges this is 9 x 2 pixels. The width of 9 is padded to 16, which gives
    // strides of 48 and 64 bytes below.
    description.setRect(TRect{0, 0, 8, 1});
    std::unique_ptr<TPixelBuffer> opaque = loader->createPictureBuffer(description, false);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->width, 9);
    EXPECT_EQ(opaque->height, 2);
    EXPECT_EQ(opaque->bytesPerPixel, 3);
    EXPECT_EQ(opaque->stride, 16 * 3);
    EXPECT_TRUE(opaque->redFirst);
    EXPECT_FALSE(opaque->bottomUp);
    EXPECT_EQ(opaque->keyX, -1);

    // The loader fetched earlier must pick up the new format without being fetched again.
    renderer.setLoaderFormat(false, true);
    std::unique_ptr<TPixelBuffer> alpha = loader->createPictureBuffer(description, true);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->stride, 16 * 4);
    EXPECT_FALSE(alpha->redFirst);
    EXPECT_TRUE(alpha->bottomUp);
    EXPECT_TRUE(alpha->hasAlphaKey());

    // The width of 2147483001 still fits an int, but four bytes for each pixel do not, so the
    // result is null.
    description.setRect(TRect{0, 0, 2147483000, 0});
    EXPECT_EQ(loader->createPictureBuffer(description, true), nullptr);
    // Puts the default loader format back, so that the change above does not reach later tests.
    TGraphicsContext::get().reset();
}

TEST(GraphicsContext, GuardsInstallAndRestoreTheCurrentRenderer) {
    TGraphicsContext& context = TGraphicsContext::get();
    context.reset();
    TGraphicsPictureLoader* loader = &context.getPictureLoader();
    TRecordingGraphics first;
    {
        TRendererGuard current(&first);
        EXPECT_EQ(context.getCurrent(), &first);
        {
            // Declared before its guard, so the guard ends first and the renderer is still alive
            // when the previous one is restored.
            TRecordingGraphics second;
            TRendererGuard nested(&second);
            EXPECT_EQ(context.getCurrent(), &second);
            EXPECT_EQ(&context.getPictureLoader(), loader);  // no renderer makes a loader of its own
        }
        EXPECT_EQ(context.getCurrent(), &first);
        {
            const auto decoding = TRendererGuard::pictureLoader();
            EXPECT_EQ(decoding.getPrevious(), &first);
            EXPECT_EQ(context.getCurrent(), loader);
            // A nested guard finds the loader already current and records it as the previous one,
            // so leaving it keeps the loader in place for the outer guard.
            const auto nested = TRendererGuard::pictureLoader();
            EXPECT_EQ(nested.getPrevious(), loader);
            EXPECT_EQ(context.getCurrent(), loader);
        }
        EXPECT_EQ(context.getCurrent(), &first);
    }
    EXPECT_EQ(context.getCurrent(), nullptr);
    {
        auto gone = std::make_unique<TRecordingGraphics>();
        TRendererGuard current(gone.get());
        gone.reset();
        EXPECT_EQ(context.getCurrent(), nullptr);  // a renderer that goes stops being current
    }
    TRendererGuard current(&first);
    first.setLoaderFormat(false, true);
    // Called while a guard is still in scope: the current renderer is dropped at once and the
    // loader's format returns to red first, top down.
    context.reset();
    EXPECT_EQ(context.getCurrent(), nullptr);
    EXPECT_TRUE(context.getPictureLoader().isRedFirst());
    EXPECT_FALSE(context.getPictureLoader().isBottomUp());
}

TEST(PictureLoader, MakesNoRendererPicturesAndSpritesKeepItsBuffersPlain) {
    TGraphicsPictureLoader& loader = TGraphicsContext::get().getPictureLoader();
    TSpriteDef description;
    description.setRect(TRect{0, 0, 1, 1});
    std::unique_ptr<TPixelBuffer> buffer = loader.createPictureBuffer(description, false);
    ASSERT_NE(buffer, nullptr);
    TPictureHandle handle = nullptr;
    // The refusal must leave the handle null and the pixels with the caller's buffer.
    EXPECT_FALSE(loader.createSprite(handle, *buffer, false, false));
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(buffer->hasPixels());
}

// Answers with fixed rectangles and logs each change as text, so a test can compare both the
// arguments and the order of the calls.
class TFakeWindow : public TWindowFrame {
public:
    TRect getWindowRect() const override { return window; }
    TRect getClientRect() const override { return client; }
    void setVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    void move(int left, int top, int width, int height, bool repaint) override {
        calls.push_back("move " + std::to_string(left) + " " + std::to_string(top) + " " +
                        std::to_string(width) + " " + std::to_string(height) + (repaint ? " repaint" : ""));
    }
    TRect window{100, 50, 748, 539};  // a frame of 8 pixels and a title of 29
    TRect client{0, 0, 640, 480};
    std::vector<std::string> calls;
};

TEST(WindowOperations, WindowRectGrowsByTheClientDifference) {
    TFakeWindow window;
    EXPECT_TRUE(rectEquals(window.getWindowRectForClient(640, 480), window.window));
    // The window is 648 x 489 around a client of 640 x 480, so it adds 8 and 9 pixels. For 800 x
    // 600 that makes 808 x 609, and the edges are 100 + 808 = 908 and 50 + 609 = 659. Here right
    // minus left is the width, unlike in picture rectangles.
    EXPECT_TRUE(rectEquals(window.getWindowRectForClient(800, 600), TRect{100, 50, 908, 659}));
    window.fitWindowToClient(800, 600);
    // The window is hidden before the move and shown after it; move takes the width and height,
    // not the far corner.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide", "move 100 50 808 609 repaint", "show"}));
}

}  // namespace
