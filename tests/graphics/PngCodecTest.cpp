/*
 * Checks the PNG decoder on files that ImageMagick makes from two generated source pictures, one
 * opaque and one with alpha. ImageMagick also serves as the reference: its own decode of the same
 * file must give the same pixels, apart from the black-and-white rule for greyscale. Other tests
 * damage the bytes of a good file and expect a failure whose log line names the stage that gave
 * up, readHeader or readPixels. The rest cover alpha in the different modes, memory use and
 * decoding a part of a picture.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "graphics/codecs/PngCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// An odd width leaves the last byte of a row partly used at depths below 8: at 1 bit, 37 pixels
// take five bytes with 3 bits to spare. Neither size is a multiple of 8, so interlaced pictures
// end in incomplete 8 x 8 blocks.
constexpr int kWidth = 37;
constexpr int kHeight = 23;

// Greyscale pictures are shown black for level 0 and white for every other level.
TRgbaPicture blackAndWhite(TRgbaPicture picture) {
    // Red is the first channel overwritten and the others then read the new value. That works
    // because 255 still counts as non-zero and 0 stays 0. Alpha is left alone.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) picture.pixels[i + c] = picture.pixels[i] ? 255 : 0;
    return picture;
}

class PngCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> pixels = patternRgba(kWidth, kHeight, true);
        for (int x = 0; x < 4; ++x) pixels[std::size_t(x) * 4] = 0;  // some pure black for the grey cases
        // Both sources come from the same pixels; the PPM format has no alpha, the PAM file keeps
        // it.
        opaque = writeNetpbm(dir, "opaque.ppm", kWidth, kHeight, pixels, false);
        translucent = writeNetpbm(dir, "translucent.pam", kWidth, kHeight, pixels, true);
    }

    // Makes a PNG from a source with ImageMagick options, which may end in a format prefix
    // such as "PNG24:"; empty when that fails.
    std::string make(const std::string& source, const std::string& options) {
        // Each call overwrites the same file, so a result has to be read before the next picture
        // is made.
        const std::string png = dir.file("picture.png");
        // A format prefix must touch the file name, as in PNG24:'picture.png', while ordinary
        // options need a space before it.
        const std::string separator = !options.empty() && options.back() == ':' ? "" : " ";
        return runTool("convert '" + source + "' " + options + separator + "'" + png + "'") ? png : "";
    }

    TTempDir dir;
    TPngCodec codec;
    std::string opaque;
    std::string translucent;
};

TEST_F(PngCodecTest, MatchesImageMagickForEveryColourTypeAndDepth) {
    const std::string grey = "-colorspace Gray -define png:color-type=0 -define png:bit-depth=";
    // Begins with a space because it is appended to the number after -colors; the bit depth is
    // appended to the end of both strings.
    const std::string palette = " -define png:color-type=3 -define png:bit-depth=";
    struct TCase {
        bool alphaSource;
        std::string options;
        int colourType;
        bool greyRule;
    } cases[] = {
        {false, "PNG24:", 2, false},
        {true, "PNG32:", 6, false},
        {false, "-depth 16 PNG48:", 2, false},
        {true, "-depth 16 PNG64:", 6, false},
        {false, "PNG8:", 3, false},
        {true, "-colors 64 PNG8:", 3, false},  // palette with a transparency chunk
        {false, "-colors 2" + palette + "1", 3, false},
        {false, "-colors 4" + palette + "2", 3, false},
        {false, "-colors 16" + palette + "4", 3, false},
        {false, grey + "1", 0, true},
        {false, grey + "2", 0, true},
        {false, grey + "4", 0, true},
        {false, grey + "8", 0, true},
        {true, "-colorspace Gray -define png:color-type=4 -define png:bit-depth=8", 4, false},
        {true, "-colorspace Gray -define png:color-type=4 -define png:bit-depth=16", 4, false},
        {false, "-interlace PNG PNG24:", 2, false},
        {true, "-interlace PNG PNG32:", 6, false},
        {true, "-interlace PNG -colors 64 PNG8:", 3, false},
        {false, "-interlace PNG " + grey + "1", 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string png = make(c.alphaSource ? translucent : opaque, c.options);
        ASSERT_FALSE(png.empty());
        const TRgbaPicture ours = decodeWith(codec, png, TMotiv::kModeAlpha);
        // Offset 25 holds the colour type: 8 bytes of signature, 4 of chunk length, 4 of chunk
        // type, 4 each of width and height, and 1 of bit depth come before it. The check makes
        // sure that ImageMagick wrote the intended type, as otherwise the case would test
        // something else.
        EXPECT_EQ(readWholeFile(png).at(25), char(c.colourType));
        // Only colour type 6 reports an alpha channel. A palette with transparency and grey with
        // alpha do not, although their alpha values are still compared below.
        EXPECT_EQ(ours.alphaChannel, c.colourType == 6);
        const TRgbaPicture theirs = decodeWithImageMagick(png, kWidth, kHeight);
        // The black-and-white rule applies to type 0 only; grey with alpha, type 4, keeps its
        // levels.
        EXPECT_TRUE(samePixels(ours, c.greyRule ? blackAndWhite(theirs) : theirs, true));
    }
}

TEST_F(PngCodecTest, GreyLevelsBecomeBlackOrWhite) {
    // The explicit length of 15, 11 header bytes and 4 pixels, is needed because the first pixel
    // is a zero byte, which would end the string. Level 1 already has to become white, so the
    // limit is not at half brightness.
    const std::string pgm = dir.write("levels.pgm", std::string("P5\n4 1\n255\n\x00\x01\x80\xFF", 15));
    const TRgbaPicture picture =
        decodeWith(codec, make(pgm, "-define png:color-type=0 -define png:bit-depth=8"));
    ASSERT_TRUE(picture.ok);
    const TColour expected[] = {makeColour(0, 0, 0), makeColour(255, 255, 255), makeColour(255, 255, 255),
                                makeColour(255, 255, 255)};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(colourAt(picture, x, 0), expected[x]) << x;
}

TEST_F(PngCodecTest, KeepsAlphaOnlyForTheAlphaChannelMode) {
    for (const std::string& options : {std::string("-colors 64 PNG8:"), std::string("PNG32:")}) {
        SCOPED_TRACE(options);
        const std::string png = make(translucent, options);
        const TRgbaPicture withAlpha = decodeWith(codec, png, TMotiv::kModeAlpha);
        ASSERT_TRUE(withAlpha.ok);
        int transparent = 0;
        for (std::size_t i = 3; i < withAlpha.pixels.size(); i += 4) transparent += withAlpha.pixels[i] < 255;
        // Without at least one pixel below 255, the opaque checks that follow would prove nothing.
        EXPECT_GT(transparent, 0);
        for (int mode : {TMotiv::kModeOpaque, TMotiv::kModeColourKey}) {
            const TRgbaPicture opaqueDecode = decodeWith(codec, png, mode);
            ASSERT_TRUE(opaqueDecode.ok);
            // The colours must agree while the alpha differs, so alpha is left out of this
            // comparison.
            EXPECT_TRUE(samePixels(opaqueDecode, withAlpha, false));
            for (std::size_t i = 3; i < opaqueDecode.pixels.size(); i += 4)
                ASSERT_EQ(opaqueDecode.pixels[i], 255);
        }
    }
}

TEST_F(PngCodecTest, DamagedFilesFailWithALogLine) {
    const std::string good = readWholeFile(make(opaque, "PNG24:"));
    std::string badCrc = good;
    // The chunk's data starts 4 bytes after the start of its type, so this flips bits in the
    // seventh data byte and the stored checksum no longer matches.
    badCrc[good.find("IDAT") + 10] ^= 0x55;
    std::string hugeHeader = good;
    // Offset 16 is the big-endian width, which becomes 2147483647.
    hugeHeader.replace(16, 4, std::string("\x7F\xFF\xFF\xFF", 4));
    struct TCase {
        const char* name;
        std::string bytes;
        const char* method;
    } cases[] = {
        {"not a PNG", "GIF89a and more", "TPngCodec::readHeader: "},
        {"empty", "", "TPngCodec::readHeader: "},
        {"cut in the header", good.substr(0, 20), "TPngCodec::readHeader: "},
        {"huge header", hugeHeader, "TPngCodec::readHeader: "},
        {"cut in the image data", good.substr(0, good.find("IDAT") + 40), "TPngCodec::readPixels: "},
        {"data checksum", badCrc, "TPngCodec::readPixels: "},
    };
    // The cut at 20 bytes ends right after the width, inside the header chunk. The cut at IDAT +
    // 40 keeps 36 bytes of image data, so the header reads well and the failure has to come from
    // readPixels.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLogCapture log;
        EXPECT_FALSE(decodeWith(codec, dir.write("bad.png", c.bytes)).ok);
        EXPECT_TRUE(log.contains(c.method)) << log.text();
    }
    // The undamaged bytes decode, so the failures above are due to the damage.
    EXPECT_TRUE(decodeWith(codec, dir.write("good.png", good)).ok);
}

// The highest resident memory of the process so far, which Linux gives in kilobytes. It never
// falls, so a test can only look at how much it has grown.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(PngCodecTest, ChunkLengthsCostNoMemoryBeforeTheirDataIsThere) {
    const std::string good = readWholeFile(make(opaque, "PNG24:"));
    // The signature has 8 bytes and the header chunk 25: length 4, type 4, data 13 and checksum 4.
    const std::size_t afterHeader = 8 + 25;
    // The text chunk claims 0x7F000000 bytes, about 2 GiB, but the file ends after the five of
    // "Title". The length argument keeps the three zero bytes in the string.
    const std::string bytes = good.substr(0, afterHeader) + std::string("\x7F\0\0\0", 4) + "tEXtTitle";
    const long before = peakKilobytes();
    TLogCapture log;
    EXPECT_FALSE(decodeWith(codec, dir.write("claim.png", bytes)).ok);
    EXPECT_TRUE(log.contains("TPngCodec::readHeader: ")) << log.text();
    // The limit is 256 MiB, far above what a small picture needs and far below the claimed length.
    EXPECT_LT(peakKilobytes() - before, 256 * 1024) << "a 2 GiB text chunk was allocated";
}

TEST_F(PngCodecTest, WritesOnlyTheCuttingRectangle) {
    // Interlaced, so the pixels of the rectangle arrive spread over several passes and not row by
    // row.
    const std::string png = make(opaque, "-interlace PNG PNG24:");
    const TRgbaPicture whole = decodeWith(codec, png);
    const TRect cut{5, 3, 20, 9};
    const TRgbaPicture part = decodeWith(codec, png, TMotiv::kModeAlpha, &cut);
    ASSERT_TRUE(part.ok);
    // The right edge is inclusive: 20 - 5 + 1 = 16.
    ASSERT_EQ(part.width, 16);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) ASSERT_EQ(colourAt(part, x, y), colourAt(whole, x + 5, y + 3));
}

}  // namespace
