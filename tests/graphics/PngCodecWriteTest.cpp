/*
 * Checks the PNG writer by writing pictures from memory and reading the files back with the
 * project's own decoder, with ImageMagick, or as raw bytes. TTestPicture builds a pixel buffer in
 * a chosen layout, and the fixture's write saves it, has pngcheck confirm the file and returns its
 * name. The tests cover the choice of colour type, independence from the buffer layout, the
 * transparent colour, the text chunks and the failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/codecs/PngCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A picture in memory whose pixel i has colour colours[i % colours.size()] and alpha i % 256.
class TTestPicture {
public:
    // The size and layout fields are set before allocatePixels, which gets no arguments and has
    // only them to go by. The 5 extra bytes a row make rows start where width x bytesPerPixel
    // would not predict, so a writer that ignores the stride produces wrong pixels.
    TTestPicture(int width, int height, int bytesPerPixel, bool redFirst, bool bottomUp) {
        buffer.width = width;
        buffer.height = height;
        buffer.bytesPerPixel = std::int8_t(bytesPerPixel);
        buffer.stride = width * bytesPerPixel + 5;
        buffer.redFirst = redFirst;
        buffer.bottomUp = bottomUp;
        buffer.allocatePixels();
    }
    ~TTestPicture() { buffer.freePixels(); }

    // Pixels are numbered from the top row whatever the memory order, because getRow finds the row
    // and writePixel returns the place of the next pixel. Two pictures of different layout filled
    // from the same list therefore show the same picture.
    void fill(const std::vector<TColour>& colours) {
        for (int y = 0; y < buffer.height; ++y) {
            std::uint8_t* p = buffer.getRow(y);
            for (int x = 0; x < buffer.width; ++x) {
                const std::size_t i = std::size_t(y) * buffer.width + x;
                const TColour c = colours[i % colours.size()];
                p = buffer.writePixel(p, colourRed(c), colourGreen(c), colourBlue(c), std::uint8_t(i));
            }
        }
    }

    TPixelBuffer buffer;
};

// Red alone tells the first 256 colours apart; from there on both bytes wrap and the sequence
// repeats.
std::vector<TColour> distinctColours(int count) {
    std::vector<TColour> colours;
    for (int i = 0; i < count; ++i) colours.push_back(makeColour(std::uint8_t(i), std::uint8_t(i * 3), 40));
    return colours;
}

class PngCodecWriteTest : public ::testing::Test {
protected:
    // Writes the picture, checks the file with pngcheck and answers its name.
    std::string write(const TTestPicture& picture, const TSpriteDef& description, bool alpha) {
        // The name is reused, so a test must read one file before it writes the next.
        const std::string png = dir.file("written.png");
        EXPECT_TRUE(codec.write(png, picture.buffer, description, alpha));
        EXPECT_TRUE(runTool("pngcheck -q '" + png + "'"));
        return png;
    }

    // The colour type byte of the file header.
    static std::string colourType(const std::string& png) {
        const std::string bytes = readWholeFile(png);
        // A file too short to have the byte gives an empty string, which fails the comparison
        // instead of reading past the end.
        return bytes.size() > 25 ? std::to_string(int(bytes[25])) : "";
    }

    TTempDir dir;
    TPngCodec codec;
};

TEST_F(PngCodecWriteTest, FewerThan256ColoursGiveAPalettePicture) {
    struct TCase {
        int colours;
        bool alpha;
        const char* colourType;
    } cases[] = {{1, false, "3"}, {255, false, "3"}, {256, false, "2"}, {300, false, "2"}, {10, true, "6"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.colours);
        // 20 x 16 = 320 pixels, enough for the longest list of 300 to be used to its end.
        TTestPicture picture(20, 16, 4, true, false);
        picture.fill(distinctColours(c.colours));
        const TSpriteDef description =
            wholePictureDef(20, 16, c.alpha ? TMotiv::kModeAlpha : TMotiv::kModeOpaque);
        // The cases fix the limit: 255 colours still give a palette (type 3), 256 give true colour
        // (type 2). Asking for alpha gives type 6 even with ten colours.
        const std::string png = write(picture, description, c.alpha);
        EXPECT_EQ(colourType(png), c.colourType);
        const TRgbaPicture back = decodeWith(codec, png, TMotiv::kModeAlpha);
        ASSERT_TRUE(back.ok);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                ASSERT_EQ(colourAt(back, x, y), picture.buffer.readPixel(x, y));
                // The alpha is the pixel number modulo 256, so it starts again at 0 at pixel (16,
                // 12), number 256.
                ASSERT_EQ(back.at(x, y)[3], c.alpha ? std::uint8_t(y * 20 + x) : 255);
            }
        }
        EXPECT_TRUE(samePixels(back, decodeWithImageMagick(png, 20, 16), true));
    }
}

TEST_F(PngCodecWriteTest, ReadsEveryPictureLayoutTheSame) {
    const std::vector<TColour> colours = distinctColours(400);
    // The reference is never written to a file; its readPixel supplies the expected colours for
    // all eight combinations of pixel size, channel order and row order.
    TTestPicture reference(9, 7, 4, true, false);
    reference.fill(colours);
    for (int bytesPerPixel : {3, 4}) {
        for (bool redFirst : {false, true}) {
            for (bool bottomUp : {false, true}) {
                TTestPicture picture(9, 7, bytesPerPixel, redFirst, bottomUp);
                picture.fill(colours);
                const TRgbaPicture back =
                    decodeWith(codec, write(picture, wholePictureDef(9, 7, TMotiv::kModeOpaque), false),
                               TMotiv::kModeOpaque);
                ASSERT_TRUE(back.ok);
                for (int y = 0; y < 7; ++y)
                    for (int x = 0; x < 9; ++x)
                        ASSERT_EQ(colourAt(back, x, y), reference.buffer.readPixel(x, y));
            }
        }
    }
}

TEST_F(PngCodecWriteTest, TransparentPointMakesItsColourTransparent) {
    for (int colours : {3, 500}) {
        SCOPED_TRACE(colours);
        TTestPicture picture(10, 10, 3, false, false);
        picture.fill(distinctColours(colours));
        TSpriteDef description = wholePictureDef(10, 10, TMotiv::kModeColourKey);
        description.setTransparent({1, 0});
        // The point only selects a colour; wherever that colour occurs, the pixel must become
        // transparent. With 3 colours these are pixels 1, 4, 7 and so on, 33 of the 100. With 500
        // the 100 pixels all differ, so it is the point itself and no other.
        const TColour key = picture.buffer.readPixel(1, 0);
        const TRgbaPicture back = decodeWithImageMagick(write(picture, description, false), 10, 10);
        ASSERT_TRUE(back.ok);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_EQ(back.at(x, y)[3], colourAt(back, x, y) == key ? 0 : 255);
    }
}

TEST_F(PngCodecWriteTest, TransparentPointOutsideThePictureReadsBlack) {
    TTestPicture picture(4, 4, 3, true, false);
    // The two colours alternate along the row, black first. A point outside the picture counts as
    // black, so pixel 0 turns transparent and pixel 1 stays opaque.
    picture.fill({makeColour(0, 0, 0), makeColour(9, 9, 9)});
    TSpriteDef description = wholePictureDef(4, 4, TMotiv::kModeColourKey);
    description.setTransparent({50, 50});
    const TRgbaPicture back = decodeWithImageMagick(write(picture, description, false), 4, 4);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.at(0, 0)[3], 0);
    EXPECT_EQ(back.at(1, 0)[3], 255);
}

TEST_F(PngCodecWriteTest, CarriesTheTextChunks) {
    TTestPicture picture(3, 2, 3, true, false);
    picture.fill(distinctColours(2));
    const std::string bytes =
        readWholeFile(write(picture, wholePictureDef(3, 2, TMotiv::kModeOpaque), false));
    // A tEXt chunk holds its keyword, a zero byte and the uncompressed text, so it can be found in
    // the raw file. The explicit lengths carry the search past the zero byte; without them only
    // the type and keyword would be compared.
    EXPECT_NE(bytes.find(std::string("tEXtTitle\0Korvantine", 20)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("tEXtAuthor\0Korvantine Team", 26)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("tEXtDescription\0http", 20)), std::string::npos);
}

TEST_F(PngCodecWriteTest, AlphaFlagOnThreeBytePicturesWritesOpaqueAlpha) {
    // A three-byte buffer has no room for the alpha values that fill passes along, so the writer
    // has to supply 255 itself.
    TTestPicture picture(5, 3, 3, true, false);
    picture.fill(distinctColours(4));
    const TRgbaPicture back = decodeWith(
        codec, write(picture, wholePictureDef(5, 3, TMotiv::kModeAlpha), true), TMotiv::kModeAlpha);
    ASSERT_TRUE(back.ok);
    for (std::size_t i = 3; i < back.pixels.size(); i += 4) EXPECT_EQ(back.pixels[i], 255);
}

TEST_F(PngCodecWriteTest, FailsWithALogLine) {
    TTestPicture picture(3, 2, 3, true, false);
    picture.fill(distinctColours(2));
    TLogCapture log;
    // The directory in this path does not exist, so the file cannot be created. The second call
    // has a usable path but a default description.
    EXPECT_FALSE(
        codec.write(dir.file("missing/dir/x.png"), picture.buffer, wholePictureDef(3, 2, -1), false));
    EXPECT_FALSE(codec.write(dir.file("empty.png"), picture.buffer, TSpriteDef(), false));
    // Two failed calls and two lines, so a failure is reported once and not at several levels.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("TPngCodec::write: "));
}

}  // namespace
