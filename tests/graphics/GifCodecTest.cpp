/*
 * Tests the GIF codec on two kinds of input: pictures encoded by ImageMagick, compared with
 * independent decoders, and files assembled byte by byte from a TGifLayout. A test fills in a
 * layout, gifFile turns it into bytes with the help of lzwData and tableBytes, and decodeWith runs
 * the codec on the written file. Damage is made by cutting the layout's data or patching the
 * finished bytes. One codec serves all decodes of a test, which matters because colours may carry
 * over from one picture to the next.
 */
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
struct TGifLayout {
    int width = 4;
    int height = 2;
    std::vector<TColour> globalTable;  // 2, 4, ... 256 entries, or none
    std::vector<TColour> localTable;
    bool interlaced = false;
    std::string extensions;             // raw blocks between the screen descriptor and the image
    std::vector<std::uint8_t> indices;  // in stream order
    // Sets the clear code to 1 << minCodeSize and the end code to one more. With 2 these are 4 and
    // 5, and each code takes 3 bits; indices must stay below the clear code.
    int minCodeSize = 2;
    bool leadingClear = true;
    bool endCode = true;
    std::size_t dataBytes = std::string::npos;  // cuts the LZW data after this many bytes
};

// Two bytes, low byte first, as GIF stores its numbers: 37 becomes 0x25 0x00.
std::string word(int value) {
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

// The 3-bit size field of the GIF flags, where n stands for 2 << n entries: 2 entries give 0, 4
// give 1, 16 give 3 and 256 give 7. The table is written without padding, so its size must be
// exactly such a power of two.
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

// Turns the indices into literal codes of constant width. After a clear, each literal but the
// first adds a table entry, starting at clear + 2, and a decoder would widen its codes once the
// entries reached 2 * clear. A new clear after clear - 2 literals prevents that. With minCodeSize
// 2, indices 0, 1, 2, 3 become codes 4, 0, 1, 4, 2, 3 and then 5 for the end.
std::string lzwData(const TGifLayout& layout) {
    const int clear = 1 << layout.minCodeSize;
    const int codeSize = layout.minCodeSize + 1;
    std::vector<int> codes;
    if (layout.leadingClear) codes.push_back(clear);
    int run = layout.leadingClear ? 0 : 1;  // without the clear, the first code also adds an entry
    for (std::uint8_t index : layout.indices) {
        if (run == clear - 2) {
            codes.push_back(clear);
            run = 0;
        }
        codes.push_back(index);
        ++run;
    }
    if (layout.endCode) codes.push_back(clear + 1);
    std::string packed;
    int bits = 0;
    int pending = 0;
    for (int code : codes) {
        // Codes are packed from the lowest bit up: the 3-bit codes 4, 0, 1 begin with the byte
        // 0x44, and the top bit of the 1 moves into the next byte.
        pending |= code << bits;
        for (bits += codeSize; bits >= 8; bits -= 8, pending >>= 8) packed += char(pending & 0xFF);
    }
    if (bits > 0) packed += char(pending & 0xFF);
    return packed.substr(0, layout.dataBytes);
}

// The signature, sizes, flags and two zero bytes make 13 bytes, so the global table, or whatever
// follows when there is none, begins at offset 13. Other helpers here rely on that offset.
std::string gifFile(const TGifLayout& layout) {
    std::string bytes = "GIF89a" + word(layout.width) + word(layout.height);
    const bool global = !layout.globalTable.empty();
    bytes += char((global ? 0x80 : 0) | (global ? tableBits(layout.globalTable) : 0));
    bytes += std::string(2, '\0') + tableBytes(layout.globalTable) + layout.extensions;
    const bool local = !layout.localTable.empty();
    bytes += "," + word(0) + word(0) + word(layout.width) + word(layout.height);
    bytes += char((local ? 0x80 | tableBits(layout.localTable) : 0) | (layout.interlaced ? 0x40 : 0));
    bytes += tableBytes(layout.localTable) + char(layout.minCodeSize);
    const std::string data = lzwData(layout);
    // A sub-block's length is one byte, so it holds at most 255 bytes. The length counts the data
    // after any cut by dataBytes.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        bytes += char(block.size()) + block;
    }
    // Cut data ends the file at once, with neither the empty sub-block nor the trailer.
    if (layout.dataBytes == std::string::npos) bytes += std::string(1, '\0') + ";";
    return bytes;
}

// The entries are not grey but all different, since green is the index itself: entry 3 is (30, 3,
// 200). A wrong index therefore shows as a wrong colour.
std::vector<TColour> greys(int count) {
    std::vector<TColour> table;
    for (int i = 0; i < count; ++i) table.push_back(makeColour(std::uint8_t(i * 10), std::uint8_t(i), 200));
    return table;
}

class GifCodecTest : public ::testing::Test {
protected:
    TRgbaPicture decode(const TGifLayout& layout, const std::string& name = "p.gif") {
        return decodeWith(codec, dir.write(name, gifFile(layout)), TMotiv::kModeOpaque);
    }

    TTempDir dir;
    // The fixture is built anew for each test, so colours kept by the codec pass between the
    // decodes of one test but not between tests.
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
    // 23 rows are no multiple of 8, so the interlace passes have uneven lengths: 3, 3, 6 and 11
    // rows.
    const int height = 23;
    const std::string source =
        writeNetpbm(dir, "source.ppm", width, height, patternRgba(width, height, false), false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string gif = dir.file("picture.gif");
        ASSERT_TRUE(runTool("convert '" + source + "' " + c.options + " +repage '" + gif + "'"));
        const TRgbaPicture ours = decodeWith(codec, gif, TMotiv::kModeOpaque);
        // The suffix [0] makes ImageMagick read the first frame only. Alpha is left out of both
        // comparisons.
        EXPECT_TRUE(samePixels(ours, decodeWithImageMagick(gif + "[0]", width, height), false));
        ASSERT_TRUE(runTool("giftopnm '" + gif + "' > '" + gif + ".ppm'"));
        EXPECT_TRUE(samePixels(ours, readNetpbm(gif + ".ppm"), false));
    }
}

TEST_F(GifCodecTest, SkipsExtensionBlocksWhoseBytesLookLikeAnImageSeparator) {
    // The length is given because the block ends in a zero byte, at which a plain C string would
    // stop. The literal is split after \x05 because the hex escape would otherwise swallow the
    // following letter a.
    const std::string comment(
        "\x21\xFE\x05"
        "a,b,c"
        "\x00",
        9);
    const std::string control = std::string("\x21\xF9\x04\x00\x2C\x00\x2C\x00", 8);  // delay 44, index 44
    for (const std::string& extension : {comment, control, comment + control}) {
        TGifLayout layout;
        layout.globalTable = greys(4);
        layout.extensions = extension;
        layout.indices = {0, 1, 2, 3, 3, 2, 1, 0};
        const std::string gif = dir.write("ext.gif", gifFile(layout));
        const TRgbaPicture ours = decodeWith(codec, gif, TMotiv::kModeOpaque);
        ASSERT_TRUE(ours.ok);
        // Index 1 must come out as (10, 1, 200); a decoder that took a comma inside the extension
        // for the image separator would read its header from the wrong place.
        EXPECT_EQ(colourAt(ours, 1, 0), greys(4)[1]);
        EXPECT_TRUE(samePixels(ours, decodeWithImageMagick(gif, 4, 2), false));
    }
}

TEST_F(GifCodecTest, ReadsColourTablesOfTheSizeTheFlagsGive) {
    // A 2-entry global table is 6 bytes; a 16-entry local table (48 bytes) replaces its entries.
    TGifLayout layout;
    layout.globalTable = {makeColour(1, 2, 3), makeColour(4, 5, 6)};
    layout.indices = {0, 1, 1, 0, 1, 0, 0, 1};
    TRgbaPicture picture = decode(layout);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(colourAt(picture, 0, 0), makeColour(1, 2, 3));
    EXPECT_EQ(colourAt(picture, 1, 0), makeColour(4, 5, 6));

    // The global table stays in the file, so its 6 bytes must still be passed over before the
    // image is found.
    layout.localTable = greys(16);
    layout.minCodeSize = 4;
    layout.indices = {15, 9, 0, 1, 2, 3, 4, 5};
    picture = decode(layout);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(colourAt(picture, 0, 0), greys(16)[15]);
    EXPECT_EQ(colourAt(picture, 1, 0), greys(16)[9]);
    // p.gif is the default name under which decode has just written the layout.
    EXPECT_TRUE(samePixels(picture, decodeWithImageMagick(dir.file("p.gif"), 4, 2), false));
}

TEST_F(GifCodecTest, FillsInterlacedRowsInPassOrder) {
    // Row k of the stream holds colour index k; a stream cut after three rows shows the order.
    TGifLayout layout;
    layout.width = 3;
    layout.height = 10;
    layout.globalTable = greys(16);
    layout.minCodeSize = 4;
    layout.interlaced = true;
    // Stream row k is filled with index k + 1, so entry 0 of the table is not used.
    for (int k = 0; k < 10; ++k) layout.indices.insert(layout.indices.end(), 3, std::uint8_t(k + 1));
    const TRgbaPicture whole = decode(layout);
    ASSERT_TRUE(whole.ok);
    // The passes take rows 0 and 8, then 4, then 2 and 6, then the odd rows.
    const int order[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(colourAt(whole, 2, order[k]), greys(16)[k + 1]) << "stream row " << k;

    // Nine indices are three rows of 3 pixels, which belong to picture rows 0, 8 and 4. The decode
    // still counts as good, and rows that were not reached keep alpha 0.
    layout.indices.resize(9);
    layout.endCode = true;
    const TRgbaPicture partial = decode(layout);
    ASSERT_TRUE(partial.ok);
    for (int y = 0; y < 10; ++y) {
        const bool written = y == 0 || y == 8 || y == 4;
        EXPECT_EQ(partial.at(0, y)[3], written ? 255 : 0) << "row " << y;
    }
}

TEST_F(GifCodecTest, DecodesTheFirstCodeOfDataWithoutLeadingClearCodeAsOrdinaryCode) {
    TGifLayout layout;
    layout.globalTable = greys(4);
    layout.leadingClear = false;
    // Becomes the codes 3, 4, 2, 1, 4, 0, 0 and so on: the data opens with a literal, and the
    // first clear code follows it.
    layout.indices = {3, 2, 1, 0, 0, 1, 2, 3};
    const TRgbaPicture picture = decode(layout);
    ASSERT_TRUE(picture.ok);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(colourAt(picture, x, 0), greys(4)[3 - x]);
}

TEST_F(GifCodecTest, PictureWithoutColourTableKeepsThePreviousColours) {
    TGifLayout plain;
    plain.indices = {0, 1, 2, 3, 0, 1, 2, 3};
    const TRgbaPicture first = decode(plain, "first.gif");
    // With no table in the file and no picture decoded before, the colours start out black.
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(colourAt(first, 3, 0), makeColour(0, 0, 0));

    TGifLayout coloured = plain;
    coloured.globalTable = greys(4);
    ASSERT_TRUE(decode(coloured, "coloured.gif").ok);
    // decodeWith creates a new decoder each time, so the colours of the previous picture have to
    // outlive the decoder that read them.
    const TRgbaPicture after = decode(plain, "after.gif");
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(colourAt(after, 3, 0), greys(4)[3]);
}

TEST_F(GifCodecTest, RefusesBadHeaders) {
    TGifLayout valid;
    valid.globalTable = greys(4);
    // Four indices do not fill the 4 x 2 picture, but every case below must already fail in the
    // header.
    valid.indices = {0, 1, 2, 3};
    TGifLayout codeSizeOne = valid;
    codeSizeOne.minCodeSize = 1;
    TGifLayout codeSizeTen = valid;
    codeSizeTen.minCodeSize = 10;
    // The zero flags announce no global table, so the trailer stands where the first block is
    // expected, and the image behind it must not be found.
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
        // The logged prefix shows that the header was refused, not the pixel data.
        EXPECT_TRUE(log.contains("TGifCodec::readHeader: "));
    }
}

// An 8 x 8 picture of colour 3 and the same picture with damaged data.
TGifLayout uniformPicture() {
    TGifLayout layout;
    layout.width = 8;
    layout.height = 8;
    layout.globalTable = greys(4);
    layout.indices.assign(64, 3);
    return layout;
}

// Works only for a layout with a 4-entry global table, no extensions and minCodeSize 2. The search
// starts at the image descriptor, at 13 + 12, and the first byte 2 found is the code size. Three
// bytes on lies the second data byte; with all its bits set the codes read 4, 3, 7, while the next
// free code is 6. One pixel is thus decoded before the damage.
std::string withWildCode(const TGifLayout& layout) {
    std::string bytes = gifFile(layout);
    bytes[bytes.find('\x02', 13 + 12) + 3] = '\xFF';  // codes far above the next free code
    return bytes;
}

TEST_F(GifCodecTest, DamagedDataEndsTheDecodeAndKeepsWhatCameBefore) {
    const TGifLayout layout = uniformPicture();
    TGifLayout cut = layout;
    // Six bytes hold 16 codes of 3 bits: five groups of a clear and two literals, then one more
    // clear. That gives 10 of the 64 pixels.
    cut.dataBytes = 6;  // the block says more bytes follow than the file holds
    TGifLayout noEnd = layout;
    noEnd.endCode = false;
    const std::string wildCode = withWildCode(layout);
    for (const std::string& bytes : {gifFile(cut), gifFile(noEnd), wildCode}) {
        const TRgbaPicture picture = decodeWith(codec, dir.write("damaged.gif", bytes), TMotiv::kModeOpaque);
        ASSERT_TRUE(picture.ok);
        EXPECT_EQ(colourAt(picture, 0, 0), greys(4)[3]);
    }
    const TRgbaPicture partial = decode(cut);
    EXPECT_EQ(partial.at(7, 7)[3], 0);  // never written
}

TEST_F(GifCodecTest, WritesOnlyTheCuttingRectangle) {
    TGifLayout layout;
    layout.width = 4;
    layout.height = 3;
    layout.globalTable = greys(16);
    layout.minCodeSize = 4;
    for (int i = 0; i < 12; ++i) layout.indices.push_back(std::uint8_t(i));
    // The right and bottom edges belong to the rectangle, so it is 2 x 2. The index at (x, y) is y
    // * 4 + x, which gives 5, 6, 9 and 10.
    const TRect cut{1, 1, 2, 2};
    const TRgbaPicture picture =
        decodeWith(codec, dir.write("cut.gif", gifFile(layout)), TMotiv::kModeOpaque, &cut);
    ASSERT_TRUE(picture.ok);
    ASSERT_EQ(picture.width, 2);
    EXPECT_EQ(colourAt(picture, 0, 0), greys(16)[5]);
    EXPECT_EQ(colourAt(picture, 1, 0), greys(16)[6]);
    EXPECT_EQ(colourAt(picture, 0, 1), greys(16)[9]);
    EXPECT_EQ(colourAt(picture, 1, 1), greys(16)[10]);
}

// The same GIF without the clear code that begins its LZW data (encoders may leave it out: the
// table starts as a clear code leaves it). Empty when the data does not begin with one.
std::string withoutLeadingClearCode(const std::string& gif) {
    // Skips the 13 header bytes and the global table, 3 bytes for each of its 2 << n entries; a
    // size field of 7 adds 768.
    std::size_t at = 13 + ((gif[10] & 0x80) ? 3u * (2u << (gif[10] & 7)) : 0u);
    while (gif[at] == '\x21') {  // extension blocks: introducer, label, sub-blocks, terminator
        for (at += 2; gif[at] != 0; at += 1 + std::uint8_t(gif[at])) continue;
        ++at;
    }
    // The image descriptor is 10 bytes long with its flags last; a local table may follow before
    // the code size byte.
    const std::uint8_t imageFlags = std::uint8_t(gif[at + 9]);
    at += 10 + ((imageFlags & 0x80) ? 3u * (2u << (imageFlags & 7)) : 0u);
    const int codeSize = gif[at] + 1;
    const std::size_t dataStart = ++at;
    std::string data;
    // Joins the sub-blocks, since codes run across their borders, and leaves the position on the
    // empty block that ends them.
    for (; gif[at] != 0; at += 1 + std::uint8_t(gif[at])) data += gif.substr(at + 1, std::uint8_t(gif[at]));
    // Every bit moves codeSize places towards the start.
    std::vector<bool> bits;
    for (char byte : data)
        for (int b = 0; b < 8; ++b) bits.push_back((std::uint8_t(byte) >> b) & 1);
    int first = 0;
    for (int b = 0; b < codeSize; ++b) first |= bits[b] << b;
    // The clear code is the top bit alone: 256 for 9-bit codes.
    if (first != 1 << (codeSize - 1)) return "";
    // Rounds up to whole bytes: 100 bytes with 9-bit codes leave 791 bits, which need 99 bytes.
    std::string packed((bits.size() - codeSize + 7) / 8, '\0');
    for (std::size_t b = codeSize; b < bits.size(); ++b)
        if (bits[b])
            packed[(b - codeSize) / 8] = char(packed[(b - codeSize) / 8] | 1 << ((b - codeSize) % 8));
    std::string blocks;
    for (std::size_t i = 0; i < packed.size(); i += 255) {
        const std::string block = packed.substr(i, 255);
        blocks += char(block.size()) + block;
    }
    // The tail begins with the old terminating block, so only the sub-blocks before it are
    // replaced.
    return gif.substr(0, dataStart) + blocks + gif.substr(at);
}

TEST_F(GifCodecTest, DataWithoutLeadingClearCodeDecodesLikeGiflib) {
    const int width = 37;
    const int height = 23;
    const std::string source =
        writeNetpbm(dir, "source.ppm", width, height, patternRgba(width, height, false), false);
    for (const char* options : {"-colors 256", "-colors 16", "-colors 64 -interlace GIF"}) {
        SCOPED_TRACE(options);
        const std::string gif = dir.file("with.gif");
        ASSERT_TRUE(runTool("convert '" + source + "' " + options + " +repage '" + gif + "'"));
        const std::string stripped = withoutLeadingClearCode(readWholeFile(gif));
        // An empty result means the encoder wrote no leading clear code, and the test would have
        // nothing to compare.
        ASSERT_FALSE(stripped.empty());
        const std::string without = dir.write("without.gif", stripped);
        ASSERT_TRUE(runTool("giftopnm '" + without + "' > '" + without + ".ppm'"));
        TLogCapture log;
        const TRgbaPicture ours = decodeWith(codec, without, TMotiv::kModeOpaque);
        EXPECT_TRUE(samePixels(ours, readNetpbm(without + ".ppm"), false));
        EXPECT_TRUE(samePixels(ours, decodeWith(codec, gif, TMotiv::kModeOpaque), false));
        // Both decodes above must stay silent: leaving out the clear code is not reported as
        // damage.
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(GifCodecTest, TruncatedOrDamagedDataSaysSoInOneLine) {
    const TGifLayout layout = uniformPicture();
    TGifLayout cut = layout;
    cut.dataBytes = 6;
    TGifLayout early = layout;
    // The end code comes after 20 of 64 pixels, in the middle of the third row.
    early.indices.resize(20);
    TGifLayout noEnd = layout;
    noEnd.endCode = false;  // the last row ends the picture before the end code is needed
    const std::string wildCode = withWildCode(layout);
    const struct {
        const char* name;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"whole", gifFile(layout), nullptr},
        {"no end code", gifFile(noEnd), nullptr},
        {"cut", gifFile(cut), "TGifCodec::readPixels: the picture data ends early; what came before is kept"},
        {"early end code", gifFile(early),
         "TGifCodec::readPixels: the picture data ends early; what came before is kept"},
        {"wild code", wildCode, "TGifCodec::readPixels: damaged picture data; what came before is kept"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLogCapture log;
        const TRgbaPicture picture =
            decodeWith(codec, dir.write("damaged.gif", c.bytes), TMotiv::kModeOpaque);
        ASSERT_TRUE(picture.ok);
        EXPECT_EQ(colourAt(picture, 0, 0), greys(4)[3]);
        // The whole log is compared, so a second line fails as well, and a null line demands an
        // empty log.
        EXPECT_EQ(log.lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

}  // namespace
