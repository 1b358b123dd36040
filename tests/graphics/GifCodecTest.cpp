#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "graphics/Colour.h"
#include "graphics/codecs/GifCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A GIF written in code. The LZW data holds only literal codes at a fixed code size, with a
// clear code before the table would grow, so every decoder reads it the same way.
struct TGifSpec {
    int width = 4;
    int height = 2;
    std::vector<TColour> globalTable;  // 2, 4, ... 256 entries, or none
    std::vector<TColour> localTable;
    bool interlaced = false;
    std::string extensions;             // raw blocks between the screen descriptor and the image
    std::vector<std::uint8_t> indices;  // in stream order
    int minCodeSize = 2;
    bool leadingClear = true;
    bool endCode = true;
    std::size_t dataBytes = std::string::npos;  // cuts the LZW data after this many bytes
};

std::string word(int value) {
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

int tableBits(const std::vector<TColour>& table) {
    int bits = 0;
    while ((2u << bits) < table.size()) ++bits;
    return bits;
}

std::string tableBytes(const std::vector<TColour>& table) {
    std::string bytes;
    for (TColour c : table) bytes += {char(colourRed(c)), char(colourGreen(c)), char(colourBlue(c))};
    return bytes;
}

std::string lzwData(const TGifSpec& spec) {
    const int clear = 1 << spec.minCodeSize;
    const int codeSize = spec.minCodeSize + 1;
    std::vector<int> codes;
    if (spec.leadingClear) codes.push_back(clear);
    int run = spec.leadingClear ? 0 : 1;  // without the clear, the first code also adds an entry
    for (std::uint8_t index : spec.indices) {
        if (run == clear - 2) {
            codes.push_back(clear);
            run = 0;
        }
        codes.push_back(index);
        ++run;
    }
    if (spec.endCode) codes.push_back(clear + 1);
    std::string packed;
    int bits = 0;
    int pending = 0;
    for (int code : codes) {
        pending |= code << bits;
        for (bits += codeSize; bits >= 8; bits -= 8, pending >>= 8) packed += char(pending & 0xFF);
    }
    if (bits > 0) packed += char(pending & 0xFF);
    return packed.substr(0, spec.dataBytes);
}

std::string gifFile(const TGifSpec& spec) {
    std::string bytes = "GIF89a" + word(spec.width) + word(spec.height);
    const bool global = !spec.globalTable.empty();
    bytes += char((global ? 0x80 : 0) | (global ? tableBits(spec.globalTable) : 0));
    bytes += std::string(2, '\0') + tableBytes(spec.globalTable) + spec.extensions;
    const bool local = !spec.localTable.empty();
    bytes += "," + word(0) + word(0) + word(spec.width) + word(spec.height);
    bytes += char((local ? 0x80 | tableBits(spec.localTable) : 0) | (spec.interlaced ? 0x40 : 0));
    bytes += tableBytes(spec.localTable) + char(spec.minCodeSize);
    const std::string data = lzwData(spec);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        bytes += char(block.size()) + block;
    }
    if (spec.dataBytes == std::string::npos) bytes += std::string(1, '\0') + ";";
    return bytes;
}

std::vector<TColour> greys(int count) {
    std::vector<TColour> table;
    for (int i = 0; i < count; ++i) table.push_back(makeColour(std::uint8_t(i * 10), std::uint8_t(i), 200));
    return table;
}

class GifCodecTest : public ::testing::Test {
protected:
    TRgbaPicture decode(const TGifSpec& spec, const std::string& name = "p.gif") {
        return decodeWith(codec, dir.write(name, gifFile(spec)), TMotiv::kModeOpaque);
    }

    TTempDir dir;
    TGifCodec codec;
};

TEST_F(GifCodecTest, MatchesImageMagickAndGiflibOnEncodedPictures) {
    struct TCase {
        const char* options;
    } cases[] = {{"-colors 2"},
                 {"-colors 16"},
                 {"-colors 256"},
                 {"-colors 256 -interlace GIF"},
                 {"-colors 16 -interlace GIF"}};
    const int width = 37;
    const int height = 23;
    const std::string source =
        writeNetpbm(dir, "source.ppm", width, height, patternRgba(width, height, false), false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string gif = dir.file("picture.gif");
        ASSERT_TRUE(runTool("convert '" + source + "' " + c.options + " +repage '" + gif + "'"));
        const TRgbaPicture ours = decodeWith(codec, gif, TMotiv::kModeOpaque);
        EXPECT_TRUE(samePixels(ours, decodeWithImageMagick(gif + "[0]", width, height), false));
        ASSERT_TRUE(runTool("giftopnm '" + gif + "' > '" + gif + ".ppm'"));
        EXPECT_TRUE(samePixels(ours, readNetpbm(gif + ".ppm"), false));
    }
}

TEST_F(GifCodecTest, SkipsExtensionBlocksWhoseBytesLookLikeAnImageSeparator) {
    const std::string comment(
        "\x21\xFE\x05"
        "a,b,c"
        "\x00",
        9);
    const std::string control = std::string("\x21\xF9\x04\x00\x2C\x00\x2C\x00", 8);  // delay 44, index 44
    for (const std::string& extension : {comment, control, comment + control}) {
        TGifSpec spec;
        spec.globalTable = greys(4);
        spec.extensions = extension;
        spec.indices = {0, 1, 2, 3, 3, 2, 1, 0};
        const std::string gif = dir.write("ext.gif", gifFile(spec));
        const TRgbaPicture ours = decodeWith(codec, gif, TMotiv::kModeOpaque);
        ASSERT_TRUE(ours.ok);
        EXPECT_EQ(colourAt(ours, 1, 0), greys(4)[1]);
        EXPECT_TRUE(samePixels(ours, decodeWithImageMagick(gif, 4, 2), false));
    }
}

TEST_F(GifCodecTest, ReadsColourTablesOfTheSizeTheFlagsGive) {
    // A 2-entry global table is 6 bytes; a 16-entry local table (48 bytes) replaces its entries.
    TGifSpec spec;
    spec.globalTable = {makeColour(1, 2, 3), makeColour(4, 5, 6)};
    spec.indices = {0, 1, 1, 0, 1, 0, 0, 1};
    TRgbaPicture picture = decode(spec);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(colourAt(picture, 0, 0), makeColour(1, 2, 3));
    EXPECT_EQ(colourAt(picture, 1, 0), makeColour(4, 5, 6));

    spec.localTable = greys(16);
    spec.minCodeSize = 4;
    spec.indices = {15, 9, 0, 1, 2, 3, 4, 5};
    picture = decode(spec);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(colourAt(picture, 0, 0), greys(16)[15]);
    EXPECT_EQ(colourAt(picture, 1, 0), greys(16)[9]);
    EXPECT_TRUE(samePixels(picture, decodeWithImageMagick(dir.file("p.gif"), 4, 2), false));
}

TEST_F(GifCodecTest, FillsInterlacedRowsInPassOrder) {
    // Row k of the stream holds colour index k; a stream cut after three rows shows the order.
    TGifSpec spec;
    spec.width = 3;
    spec.height = 10;
    spec.globalTable = greys(16);
    spec.minCodeSize = 4;
    spec.interlaced = true;
    for (int k = 0; k < 10; ++k) spec.indices.insert(spec.indices.end(), 3, std::uint8_t(k + 1));
    const TRgbaPicture whole = decode(spec);
    ASSERT_TRUE(whole.ok);
    const int order[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(colourAt(whole, 2, order[k]), greys(16)[k + 1]) << "stream row " << k;

    spec.indices.resize(9);
    spec.endCode = true;
    const TRgbaPicture partial = decode(spec);
    ASSERT_TRUE(partial.ok);
    for (int y = 0; y < 10; ++y) {
        const bool written = y == 0 || y == 8 || y == 4;
        EXPECT_EQ(partial.at(0, y)[3], written ? 255 : 0) << "row " << y;
    }
}

TEST_F(GifCodecTest, DecodesTheFirstCodeOfDataWithoutLeadingClearCodeAsOrdinaryCode) {
    TGifSpec spec;
    spec.globalTable = greys(4);
    spec.leadingClear = false;
    spec.indices = {3, 2, 1, 0, 0, 1, 2, 3};
    const TRgbaPicture picture = decode(spec);
    ASSERT_TRUE(picture.ok);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(colourAt(picture, x, 0), greys(4)[3 - x]);
}

TEST_F(GifCodecTest, PictureWithoutColourTableKeepsThePreviousColours) {
    TGifSpec plain;
    plain.indices = {0, 1, 2, 3, 0, 1, 2, 3};
    const TRgbaPicture first = decode(plain, "first.gif");
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(colourAt(first, 3, 0), makeColour(0, 0, 0));

    TGifSpec coloured = plain;
    coloured.globalTable = greys(4);
    ASSERT_TRUE(decode(coloured, "coloured.gif").ok);
    const TRgbaPicture after = decode(plain, "after.gif");
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(colourAt(after, 3, 0), greys(4)[3]);
}

TEST_F(GifCodecTest, RefusesBadHeaders) {
    TGifSpec valid;
    valid.globalTable = greys(4);
    valid.indices = {0, 1, 2, 3};
    TGifSpec codeSizeOne = valid;
    codeSizeOne.minCodeSize = 1;
    TGifSpec codeSizeTen = valid;
    codeSizeTen.minCodeSize = 10;
    const std::string trailerFirst =
        "GIF89a" + word(4) + word(2) + std::string(3, '\0') + ";" + gifFile(valid).substr(13);
    struct TCase {
        const char* name;
        std::string bytes;
    } cases[] = {{"signature", "PNG89a" + gifFile(valid).substr(6)},
                 {"code size 1", gifFile(codeSizeOne)},
                 {"code size 10", gifFile(codeSizeTen)},
                 {"trailer before the image", trailerFirst},
                 {"no image", gifFile(valid).substr(0, 13)},
                 {"empty", ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLogCapture log;
        EXPECT_FALSE(decodeWith(codec, dir.write("bad.gif", c.bytes)).ok);
        EXPECT_TRUE(log.contains("TGifCodec::readHeader: "));
    }
}

TEST_F(GifCodecTest, DamagedDataEndsTheDecodeAndKeepsWhatCameBefore) {
    TGifSpec spec;
    spec.width = 8;
    spec.height = 8;
    spec.globalTable = greys(4);
    spec.indices.assign(64, 3);
    TGifSpec cut = spec;
    cut.dataBytes = 6;  // the block says more bytes follow than the file holds
    TGifSpec noEnd = spec;
    noEnd.endCode = false;
    std::string wildCode = gifFile(spec);
    wildCode[wildCode.find('\x02', 13 + 12) + 3] = '\xFF';  // codes far above the next free code
    for (const std::string& bytes : {gifFile(cut), gifFile(noEnd), wildCode}) {
        const TRgbaPicture picture = decodeWith(codec, dir.write("damaged.gif", bytes), TMotiv::kModeOpaque);
        ASSERT_TRUE(picture.ok);
        EXPECT_EQ(colourAt(picture, 0, 0), greys(4)[3]);
    }
    const TRgbaPicture partial = decode(cut);
    EXPECT_EQ(partial.at(7, 7)[3], 0);  // never written
}

TEST_F(GifCodecTest, WritesOnlyTheCuttingRectangle) {
    TGifSpec spec;
    spec.width = 4;
    spec.height = 3;
    spec.globalTable = greys(16);
    spec.minCodeSize = 4;
    for (int i = 0; i < 12; ++i) spec.indices.push_back(std::uint8_t(i));
    const TRect cut{1, 1, 2, 2};
    const TRgbaPicture picture =
        decodeWith(codec, dir.write("cut.gif", gifFile(spec)), TMotiv::kModeOpaque, &cut);
    ASSERT_TRUE(picture.ok);
    ASSERT_EQ(picture.width, 2);
    EXPECT_EQ(colourAt(picture, 0, 0), greys(16)[5]);
    EXPECT_EQ(colourAt(picture, 1, 0), greys(16)[6]);
    EXPECT_EQ(colourAt(picture, 0, 1), greys(16)[9]);
    EXPECT_EQ(colourAt(picture, 1, 1), greys(16)[10]);
}

}  // namespace
