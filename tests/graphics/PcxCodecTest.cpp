/*
 * Checks the PCX decoder against pictures encoded by ImageMagick and Netpbm, and against small
 * files built byte by byte, in which a test can spoil one field or cut the data short. A
 * TPcxLayout passes through pcxFile, which adds the header and encodes the values; the fixture's
 * decode then writes the bytes to a temporary file and runs the codec on it in opaque mode. In
 * that mode a written pixel has alpha 255, so alpha 0 marks a pixel the decoder never reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "graphics/Colour.h"
#include "graphics/codecs/PcxCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Two bytes, low byte first, as PCX headers store their numbers: 300 (0x012C) becomes 2C 01.
std::string word(int value) {
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

// A PCX file written in code: one plane of palette indices or three planes of colour, each
// scan line bytesPerLine long and run-length encoded.
struct TPcxLayout {
    int width = 4;
    int height = 2;
    int planes = 1;
    int bytesPerLine = 4;
    std::vector<std::uint8_t> lines;  // height x planes x bytesPerLine values
    std::vector<TColour> palette = std::vector<TColour>(256);
    char paletteMarker = 12;
};

// A byte with both top bits set is a run count in its low six bits, which limits a run to 63. A
// single value of 0xC0 or more would be taken for a count, so it is written as a run of one: 200
// becomes C1 C8. The values form one stream, so a run may cross planes and scan lines.
std::string encodeRuns(const std::vector<std::uint8_t>& values) {
    std::string bytes;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t run = 1;
        while (i + run < values.size() && values[i + run] == values[i] && run < 63) ++run;
        if (run > 1 || (values[i] & 0xC0) == 0xC0) bytes += char(0xC0 | run);
        bytes += char(values[i]);
        i += run;
    }
    return bytes;
}

// Bytes 4 to 7, xmin and ymin, stay 0, so the inclusive xmax and ymax are width - 1 and height -
// 1. The marker and the 768 palette bytes follow the picture data only when there is one plane.
std::string pcxFile(const TPcxLayout& layout) {
    std::string header(128, '\0');
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    header.replace(8, 2, word(layout.width - 1));
    header.replace(10, 2, word(layout.height - 1));
    header[65] = char(layout.planes);
    header.replace(66, 2, word(layout.bytesPerLine));
    std::string bytes = header + encodeRuns(layout.lines);
    if (layout.planes == 1) {
        bytes += layout.paletteMarker;
        for (TColour c : layout.palette)
            bytes += {char(colourRed(c)), char(colourGreen(c)), char(colourBlue(c))};
    }
    return bytes;
}

// Entry i has red i, so channel 0 of a decoded pixel gives back its palette index. The lines hold
// a run (5, 5, 5) and a value that needs the run-of-one form (200).
TPcxLayout palettePicture() {
    TPcxLayout layout;
    for (int i = 0; i < 256; ++i) layout.palette[i] = makeColour(std::uint8_t(i), std::uint8_t(255 - i), 7);
    layout.lines = {1, 2, 3, 4, 5, 5, 5, 200};
    return layout;
}

class PcxCodecTest : public ::testing::Test {
protected:
    TRgbaPicture decode(const std::string& bytes) {
        return decodeWith(codec, dir.write("p.pcx", bytes), TMotiv::kModeOpaque);
    }

    TTempDir dir;
    TPcxCodec codec;
};

TEST_F(PcxCodecTest, MatchesImageMagickAndNetpbmOnEncodedPictures) {
    // An odd width gives scan lines one byte longer than the picture.
    const int width = 37;
    const int height = 23;
    const std::string source =
        writeNetpbm(dir, "source.ppm", width, height, patternRgba(width, height, false), false);
    const std::string quantised = dir.file("quantised.ppm");
    // At most 200 colours, so that the picture fits a 256-entry palette without loss in the two
    // palette commands.
    ASSERT_TRUE(runTool("convert '" + source + "' -colors 200 '" + quantised + "'"));
    // Each command lacks only its output name. The Netpbm ones end in a redirection, so appending
    // the quoted file name completes both kinds.
    const std::string commands[] = {
        "convert '" + quantised + "' -type Palette",
        "convert '" + source + "' -type TrueColor",
        "ppmtopcx -8bit '" + quantised + "' >",
        "ppmtopcx -24bit '" + source + "' >",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string pcx = dir.file("picture.pcx");
        ASSERT_TRUE(runTool(command + " '" + pcx + "'"));
        const TRgbaPicture ours = decode(readWholeFile(pcx));
        EXPECT_TRUE(samePixels(ours, decodeWithImageMagick(pcx, width, height), false));
        // pcxtoppm serves as a second, independent reader of the same file.
        ASSERT_TRUE(runTool("pcxtoppm '" + pcx + "' > '" + pcx + ".ppm'"));
        EXPECT_TRUE(samePixels(ours, readNetpbm(pcx + ".ppm"), false));
    }
}

TEST_F(PcxCodecTest, DecodesRunsAndCutsThemAtTheEndOfAScanLine) {
    TPcxLayout layout = palettePicture();
    // Eight equal values encode to just two bytes, C8 09 at offset 128, which is why the two edits
    // below can address the data by fixed offsets.
    layout.lines = {9, 9, 9, 9, 9, 9, 9, 9};
    std::string bytes = pcxFile(layout);
    bytes.replace(128, 2, "\xC6\x09");  // a run of six crosses into the second line and is cut
    bytes.insert(130, "\xC2\x05");
    const TRgbaPicture picture = decode(bytes);
    ASSERT_TRUE(picture.ok);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(picture.at(x, 0)[0], 9);
    // Of the six nines, four fill the first line and two are dropped, so the second line starts
    // with the fives. Had the run carried on, this pixel would be 9.
    EXPECT_EQ(picture.at(0, 1)[0], 5);
    EXPECT_EQ(picture.at(1, 1)[0], 5);
}

TEST_F(PcxCodecTest, TrueColourRunsMayCrossPlanes) {
    TPcxLayout layout;
    layout.planes = 3;
    layout.height = 1;
    // Red is 10 20 30 40, green four times 40 and blue 50 60 70 80. The five 40s become a single
    // run that starts in the red plane and ends with the green one.
    layout.lines = {10, 20, 30, 40, 40, 40, 40, 40, 50, 60, 70, 80};
    const TRgbaPicture picture = decode(pcxFile(layout));
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(colourAt(picture, 3, 0), makeColour(40, 40, 80));
    EXPECT_EQ(colourAt(picture, 0, 0), makeColour(10, 40, 50));
}

TEST_F(PcxCodecTest, ExtraColumnsOfLongScanLinesAreDropped) {
    TPcxLayout layout = palettePicture();
    layout.width = 3;
    layout.bytesPerLine = 4;
    const TRgbaPicture picture = decode(pcxFile(layout));
    ASSERT_TRUE(picture.ok);
    ASSERT_EQ(picture.width, 3);
    // The fourth value of each line is padding here. If the 4 were not skipped, it would show up
    // as the first pixel of the second row.
    EXPECT_EQ(picture.at(0, 1)[0], 5);
    EXPECT_EQ(picture.at(2, 1)[0], 5);
}

TEST_F(PcxCodecTest, ShortScanLinesLeaveTheRestOfTheRowUnwritten) {
    TPcxLayout layout = palettePicture();
    layout.width = 4;
    layout.bytesPerLine = 2;
    // Two values a line for four columns: the rows begin 1 2 and 3 4, and columns 2 and 3 get no
    // data.
    layout.lines = {1, 2, 3, 4};
    const TRgbaPicture picture = decode(pcxFile(layout));
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(picture.at(0, 1)[0], 3);
    EXPECT_EQ(picture.at(2, 0)[3], 0);
    EXPECT_EQ(picture.at(3, 1)[3], 0);
}

TEST_F(PcxCodecTest, RefusesBadHeaders) {
    TPcxLayout noMarker = palettePicture();
    // PCX announces the palette with a byte of 12, so 11 means that no palette is found.
    noMarker.paletteMarker = 11;
    std::string inverted = pcxFile(palettePicture());
    inverted.replace(4, 2, word(10));  // xmin 10 > xmax 3
    std::string noLineLength = pcxFile(palettePicture());
    noLineLength.replace(66, 2, word(0));
    struct TCase {
        const char* name;
        std::string bytes;
    } cases[] = {{"palette marker missing", pcxFile(noMarker)},
                 {"xmin above xmax", inverted},
                 {"no bytes per line", noLineLength},
                 {"shorter than the palette", pcxFile(palettePicture()).substr(0, 600)},
                 {"shorter than the header", std::string(100, '\x0A')}};
    // The 600-byte case is cut from a file of 905 bytes: 128 of header, 8 of data and 769 of
    // marker and palette. The 100 bytes of 0x0A start with the right first byte, so only their
    // length gives them away. The log must name readHeader, which shows that the refusal comes
    // before any pixel is read.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLogCapture log;
        EXPECT_FALSE(decode(c.bytes).ok);
        EXPECT_TRUE(log.contains("TPcxCodec::readHeader: "));
    }
}

TEST_F(PcxCodecTest, TruncatedDataEndsTheDecode) {
    TPcxLayout layout;
    layout.planes = 3;
    layout.width = 40;
    layout.height = 40;
    layout.bytesPerLine = 40;
    layout.lines.assign(40 * 3 * 40, 77);
    // The cut leaves 12 bytes of data, six runs of 63. A scan line of 120 values takes two of
    // them, the second cut at the line's end, so three of the 40 rows have data and the decode
    // still succeeds.
    const TRgbaPicture picture = decode(pcxFile(layout).substr(0, 140));
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(picture.at(0, 0)[0], 77);
    EXPECT_EQ(picture.at(0, 39)[3], 0);
}

TEST_F(PcxCodecTest, RefusesPlaneCountsOtherThanOneOrThree) {
    for (int planes : {0, 2, 4}) {
        SCOPED_TRACE(planes);
        TPcxLayout layout = palettePicture();
        layout.planes = planes;
        // With 0 planes the lines would be empty; max keeps eight values in the file, so the plane
        // count is what gets refused and not a lack of data.
        layout.lines.assign(std::size_t(std::max(planes, 1)) * 4 * 2, 1);
        TLogCapture log;
        EXPECT_FALSE(decode(pcxFile(layout)).ok);
        EXPECT_TRUE(log.contains("TPcxCodec::readHeader: pictures of " + std::to_string(planes) +
                                 " colour planes are not supported\n"));
    }
}

TEST_F(PcxCodecTest, TruncatedDataKeepsWhatCameBeforeAndSaysSoInOneLine) {
    TPcxLayout colour;
    colour.planes = 3;
    // 21 x 3 = 63, so a run ends exactly with its scan line and the whole picture decodes without
    // a cut run or a log line. The 12 data bytes of the cut file then hold 6 of the 40 rows.
    colour.width = colour.bytesPerLine = 21;  // one run of 63 values a scan line
    colour.height = 40;
    colour.lines.assign(21 * 3 * 40, 77);
    TPcxLayout palette = palettePicture();
    // 400 rows of 4 need 1600 values, while the data holds 8.
    palette.height = 400;  // the rows the data holds, then the palette read as rows, then the end
    const std::string kLine = "TPcxCodec::readPixels: the picture data ends early; what came before is kept";
    const struct {
        const char* name;
        std::string bytes;
        bool truncated;
    } cases[] = {{"whole colour picture", pcxFile(colour), false},
                 {"cut colour picture", pcxFile(colour).substr(0, 140), true},
                 {"short palette picture", pcxFile(palette), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLogCapture log;
        const TRgbaPicture picture = decode(c.bytes);
        ASSERT_TRUE(picture.ok);
        EXPECT_EQ(picture.at(0, 0)[3], 255);
        // Comparing the complete list of lines also catches a warning repeated for each missing
        // row, and any line logged for the whole picture.
        EXPECT_EQ(log.lines(), c.truncated ? std::vector<std::string>{kLine} : std::vector<std::string>{});
    }
}

}  // namespace
