#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/WindowFrame.h"
#include "store/SpriteDef.h"

namespace {

struct TFormat {
    int bytesPerPixel;
    bool redFirst;
    bool bottomUp;
};

std::vector<TFormat> allFormats() {
    std::vector<TFormat> formats;
    for (int bytes : {3, 4})
        for (bool redFirst : {false, true})
            for (bool bottomUp : {false, true}) formats.push_back({bytes, redFirst, bottomUp});
    return formats;
}

constexpr int kWidth = 3;
constexpr int kHeight = 2;

TColour fixtureColour(int x, int y) {
    return makeColour(std::uint8_t(10 + x), std::uint8_t(20 + y), std::uint8_t(30 + x * y));
}
std::uint8_t fixtureAlpha(int x, int y) {
    return std::uint8_t(100 + x + 3 * y);
}

// A 3 x 2 picture with a different colour at every pixel, padded rows.
struct TPicture {
    explicit TPicture(const TFormat& format, bool fill = true) {
        buffer.width = kWidth;
        buffer.height = kHeight;
        buffer.bytesPerPixel = std::int8_t(format.bytesPerPixel);
        buffer.stride = kWidth * format.bytesPerPixel + 5;
        buffer.redFirst = format.redFirst;
        buffer.bottomUp = format.bottomUp;
        buffer.allocatePixels();
        for (int y = 0; fill && y < kHeight; ++y) {
            std::uint8_t* p = TGraphics::getRow(buffer, y);
            for (int x = 0; x < kWidth; ++x) {
                const TColour c = fixtureColour(x, y);
                p = TGraphics::writePixel(buffer, p, colourRed(c), colourGreen(c), colourBlue(c),
                                          fixtureAlpha(x, y));
            }
        }
    }
    ~TPicture() { buffer.freePixels(); }
    std::uint8_t alphaAt(int x, int y) const { return TGraphics::getRow(buffer, y)[x * 4 + 3]; }
    TPixelBuffer buffer;
};

TEST(PixelBuffer, EveryFormatReadsBackTheColoursWritten) {
    for (const TFormat& format : allFormats()) {
        TPicture picture(format);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(TGraphics::readPixel(picture.buffer, x, y), fixtureColour(x, y));
        EXPECT_EQ(TGraphics::readPixel(picture.buffer, kWidth, 0), 0u);
        EXPECT_EQ(TGraphics::readPixel(picture.buffer, 0, -1), 0u);
        EXPECT_EQ(TGraphics::getRow(picture.buffer, kHeight), nullptr);
    }
    TPixelBuffer empty;
    EXPECT_EQ(TGraphics::getRow(empty, 0), nullptr);
    EXPECT_EQ(TGraphics::readPixel(empty, 0, 0), 0u);
    EXPECT_EQ(TGraphics::writePixel(empty, nullptr, 1, 2, 3, 4), nullptr);
}

TEST(PixelBuffer, BottomUpRowsLieReversedInMemory) {
    TPicture picture({3, true, true});
    EXPECT_EQ(TGraphics::getRow(picture.buffer, 0), picture.buffer.pixels + picture.buffer.stride);
    EXPECT_EQ(picture.buffer.pixels[0], colourRed(fixtureColour(0, 1)));
}

TEST(PixelBuffer, CopyConvertsBetweenEveryPairOfFormats) {
    for (const TFormat& from : allFormats()) {
        for (const TFormat& to : allFormats()) {
            SCOPED_TRACE(testing::Message() << from.bytesPerPixel << from.redFirst << from.bottomUp << " -> "
                                            << to.bytesPerPixel << to.redFirst << to.bottomUp);
            TPicture source(from);
            TPicture destination(to, false);
            TGraphics::copyPixels(destination.buffer, TRect{0, 0, kWidth - 1, kHeight - 1}, source.buffer);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    EXPECT_EQ(TGraphics::readPixel(destination.buffer, x, y), fixtureColour(x, y));
                    if (to.bytesPerPixel == 4) {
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
    destination.buffer.width = 2;
    destination.buffer.height = 1;
    TGraphics::copyPixels(destination.buffer, TRect{1, 1, 99, 99}, source.buffer);
    EXPECT_EQ(TGraphics::readPixel(destination.buffer, 0, 0), fixtureColour(1, 1));
    EXPECT_EQ(TGraphics::readPixel(destination.buffer, 1, 0), fixtureColour(2, 1));
}

TEST(PixelBuffer, CopyStopsAtTheSourceEdge) {
    TPicture source({3, false, false});
    TPicture destination({3, false, false}, false);
    TGraphics::copyPixels(destination.buffer, TRect{2, 1, 2, 1}, source.buffer);
    EXPECT_EQ(TGraphics::readPixel(destination.buffer, 0, 0), fixtureColour(2, 1));
    EXPECT_EQ(TGraphics::readPixel(destination.buffer, 1, 0), 0u);
    EXPECT_EQ(TGraphics::readPixel(destination.buffer, 0, 1), 0u);
}

TEST(PixelBuffer, MirrorReversesEveryRow) {
    for (const TFormat& format : allFormats()) {
        TPicture picture(format);
        TGraphics::mirrorPixels(picture.buffer);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(TGraphics::readPixel(picture.buffer, x, y), fixtureColour(kWidth - 1 - x, y));
        if (format.bytesPerPixel == 4) {
            EXPECT_EQ(picture.alphaAt(0, 0), fixtureAlpha(2, 0));
        }
    }
    TPicture narrow({3, false, false});
    narrow.buffer.width = 1;
    TGraphics::mirrorPixels(narrow.buffer);
    EXPECT_EQ(TGraphics::readPixel(narrow.buffer, 0, 1), fixtureColour(0, 1));
}

TEST(PixelBuffer, ColourKeyClearsAlphaExactlyWhereTheColourMatches) {
    TRecordingGraphics renderer;
    for (const TFormat& format : allFormats()) {
        TPicture picture(format);
        std::vector<std::uint8_t> before(picture.buffer.pixels,
                                         picture.buffer.pixels + picture.buffer.byteSize());
        renderer.applyColorKey(picture.buffer, fixtureColour(1, 1));
        if (format.bytesPerPixel == 3) {
            EXPECT_EQ(std::vector<std::uint8_t>(picture.buffer.pixels,
                                                picture.buffer.pixels + picture.buffer.byteSize()),
                      before);
            continue;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                EXPECT_EQ(picture.alphaAt(x, y), (x == 1 && y == 1) ? 0 : fixtureAlpha(x, y));
            }
        }
    }
}

TEST(PixelBuffer, AllocationRefusesSizesBeyondTheIntRangeAndZeroFills) {
    TPixelBuffer huge;
    huge.width = huge.height = 300000;
    huge.bytesPerPixel = 4;
    huge.stride = 1200000;
    EXPECT_FALSE(huge.allocatePixels());
    EXPECT_EQ(huge.pixels, nullptr);

    TPixelBuffer small;
    small.width = small.height = 4;
    small.stride = 12;
    ASSERT_TRUE(small.allocatePixels());
    EXPECT_EQ(std::vector<std::uint8_t>(small.pixels, small.pixels + 48), std::vector<std::uint8_t>(48, 0));
    small.freePixels();
}

TEST(PictureLoader, BuffersArePaddedToEightPixelsInTheLoaderFormat) {
    TRecordingGraphics renderer;
    TGraphicsPictureLoader* loader = TGraphics::getPictureLoader();
    ASSERT_NE(loader, nullptr);
    TSpriteDef description;
    description.setRect(TRect{0, 0, 8, 1});
    TPixelBuffer* opaque = loader->createPictureBuffer(description, false);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->width, 9);
    EXPECT_EQ(opaque->height, 2);
    EXPECT_EQ(opaque->bytesPerPixel, 3);
    EXPECT_EQ(opaque->stride, 16 * 3);
    EXPECT_TRUE(opaque->redFirst);
    EXPECT_FALSE(opaque->bottomUp);
    EXPECT_EQ(opaque->keyX, -1);
    opaque->freePixels();

    renderer.setLoaderFormat(false, true);
    TPixelBuffer* alpha = loader->createPictureBuffer(description, true);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->stride, 16 * 4);
    EXPECT_FALSE(alpha->redFirst);
    EXPECT_TRUE(alpha->bottomUp);
    EXPECT_TRUE(alpha->hasAlphaKey());
    alpha->freePixels();

    description.setRect(TRect{0, 0, 2147483000, 0});
    EXPECT_EQ(loader->createPictureBuffer(description, true), nullptr);
}

TEST(PictureLoader, TheFirstRendererOwnsItAndSwitchingRestores) {
    EXPECT_EQ(TGraphics::getPictureLoader(), nullptr);
    {
        TRecordingGraphics first;
        TGraphicsPictureLoader* loader = TGraphics::getPictureLoader();
        ASSERT_NE(loader, nullptr);
        {
            TRecordingGraphics second;
            EXPECT_EQ(TGraphics::getPictureLoader(), loader);
            second.setLoaderFormat(false, true);
            EXPECT_TRUE(loader->isRedFirst());
        }
        EXPECT_EQ(TGraphics::getPictureLoader(), loader);
        TGraphics::setCurrent(&first);
        EXPECT_EQ(TGraphics::switchToPictureLoader(), &first);
        EXPECT_EQ(TGraphics::getCurrent(), loader);
        EXPECT_EQ(TGraphics::switchToPictureLoader(), loader);
        EXPECT_EQ(TGraphics::getCurrent(), loader);
        TGraphics::setCurrent(&first);
    }
    EXPECT_EQ(TGraphics::getPictureLoader(), nullptr);
    EXPECT_EQ(TGraphics::getCurrent(), nullptr);
}

TEST(PictureLoader, CreateSpriteTakesTheRowsOver) {
    TRecordingGraphics renderer;
    TGraphicsPictureLoader* loader = TGraphics::getPictureLoader();
    TSpriteDef description;
    description.setRect(TRect{0, 0, 1, 1});
    TPixelBuffer* buffer = loader->createPictureBuffer(description, false);
    std::uint8_t* rows = buffer->pixels;
    TPictureHandle handle = nullptr;
    EXPECT_TRUE(loader->createSprite(handle, *buffer, false, false));
    EXPECT_EQ(handle, rows);
    EXPECT_EQ(buffer->pixels, nullptr);
    loader->destroySprite(handle);
}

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
    EXPECT_TRUE(rectEquals(TGraphics::getWindowRectForClient(window, 640, 480), window.window));
    EXPECT_TRUE(rectEquals(TGraphics::getWindowRectForClient(window, 800, 600), TRect{100, 50, 908, 659}));
    TGraphics::fitWindowToClient(window, 800, 600);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide", "move 100 50 808 609 repaint", "show"}));
}

}  // namespace
