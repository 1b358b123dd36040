/*
 * Compares the JPEG codec with djpeg and ImageMagick, and checks how it turns down files it cannot
 * decode. The fixture writes a patterned picture to a temporary directory, and cjpeg turns it into
 * the JPEG a test needs. The failure tests then cut, patch or repeat bytes of a good file and
 * expect both a false result and a log line that names the stage, readHeader or readPixels. The
 * command line tools have to be installed for the tests to pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "CodecTestSupport.h"
#include "graphics/codecs/JpegCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Neither 37 nor 23 is a multiple of 8, so the blocks at the right and bottom edges are only
// partly picture.
constexpr int kWidth = 37;
constexpr int kHeight = 23;

class JpegCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = writeNetpbm(dir, "source.ppm", kWidth, kHeight, patternRgba(kWidth, kHeight, false), false);
    }

    // Each call overwrites the same picture.jpg. An empty result means that cjpeg failed.
    std::string make(const std::string& options) {
        const std::string jpeg = dir.file("picture.jpg");
        return runTool("cjpeg " + options + " '" + source + "' > '" + jpeg + "'") ? jpeg : "";
    }

    TTempDir dir;
    TJpegCodec codec;
    std::string source;
};

TEST_F(JpegCodecTest, MatchesDjpegAndImageMagick) {
    for (const char* options : {"-baseline", "-progressive", "-sample 2x2", "-sample 1x1", "-grayscale",
                                "-progressive -grayscale", "-optimize -restart 1"}) {
        SCOPED_TRACE(options);
        const std::string jpeg = make(options);
        ASSERT_FALSE(jpeg.empty());
        const TRgbaPicture ours = decodeWith(codec, jpeg, TMotiv::kModeOpaque);
        // For the grayscale options djpeg writes a PGM instead of a PPM, so readNetpbm has to take
        // both.
        ASSERT_TRUE(runTool("djpeg -pnm '" + jpeg + "' > '" + jpeg + ".pnm'"));
        EXPECT_TRUE(samePixels(ours, readNetpbm(jpeg + ".pnm"), true));
        EXPECT_TRUE(samePixels(ours, decodeWithImageMagick(jpeg, kWidth, kHeight), false));
    }
}

TEST_F(JpegCodecTest, DamagedFilesFailWithoutEndingTheProgram) {
    const std::string good = readWholeFile(make("-baseline"));
    // FF C0 starts the baseline frame header.
    const std::size_t frame = good.find("\xFF\xC0");
    std::string badFrame = good;
    // The component count follows the marker (2 bytes), length (2), precision (1), height (2) and
    // width (2), hence offset 9.
    badFrame[frame + 9] = 7;  // seven components
    struct TCase {
        const char* name;
        std::string bytes;
    } cases[] = {{"not a JPEG", "this is no picture"},
                 {"empty", ""},
                 {"cut in the header", good.substr(0, frame + 4)},
                 {"bad frame header", badFrame}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        TLogCapture log;
        EXPECT_FALSE(decodeWith(codec, dir.write("bad.jpg", c.bytes)).ok);
        EXPECT_TRUE(log.contains("TJpegCodec::readHeader: ")) << log.text();
    }
}

TEST_F(JpegCodecTest, FailsPixelsWhenTheFileBreaksAfterTheHeader) {
    const std::string path = dir.write("late.jpg", readWholeFile(make("-baseline")));
    TFile file;
    ASSERT_TRUE(file.Open(path, "", true));
    int width = 0;
    int height = 0;
    const std::unique_ptr<TPictureDecoder> decoder = codec.createDecoder();
    ASSERT_TRUE(decoder->readHeader(file, width, height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // The file is replaced while open and after its header was accepted. The new bytes begin like
    // a JPEG but hold no picture, so the failure has to come from readPixels.
    dir.write("late.jpg", "\xFF\xD8\xFF\xE0 broken");
    TSpriteDef description = wholePictureDef(width, height, TMotiv::kModeOpaque);
    TPixelBuffer buffer;
    buffer.setPacked(width, height, 3);
    ASSERT_TRUE(buffer.allocatePixels());
    TLogCapture log;
    EXPECT_FALSE(decoder->readPixels(file, buffer, description));
    EXPECT_TRUE(log.contains("TJpegCodec::readPixels: ")) << log.text();
}

TEST_F(JpegCodecTest, RefusesFilesOfMoreScansThanAnyEncoderWrites) {
    const std::string good = readWholeFile(make("-progressive"));
    const std::size_t lastScan = good.rfind("\xFF\xDA");
    // From the last start-of-scan marker up to the end-of-image marker, whose 2 bytes are left out
    // so that copies can be joined.
    const std::string scan = good.substr(lastScan, good.size() - 2 - lastScan);
    std::string repeated = good.substr(0, lastScan);
    // 501 copies exceed the limit of 500 whatever number of scans comes before them.
    for (int n = 0; n < 501; ++n) repeated += scan;
    repeated += "\xFF\xD9";
    TLogCapture log;
    EXPECT_FALSE(decodeWith(codec, dir.write("scans.jpg", repeated)).ok);
    EXPECT_TRUE(log.contains("TJpegCodec::readPixels: more than 500 scans")) << log.text();
    // With 400 copies the same construction decodes, which shows that the number of scans causes
    // the refusal and not the repetition.
    EXPECT_TRUE(decodeWith(codec, dir.write("fewer.jpg",
                                            repeated.substr(0, lastScan + 400 * scan.size()) + "\xFF\xD9"))
                    .ok);
}

TEST_F(JpegCodecTest, RefusesCmykPictures) {
    const std::string jpeg = dir.file("cmyk.jpg");
    ASSERT_TRUE(runTool("convert '" + source + "' -colorspace CMYK '" + jpeg + "'"));
    TLogCapture log;
    EXPECT_FALSE(decodeWith(codec, jpeg).ok);
    EXPECT_TRUE(log.contains("TJpegCodec::readHeader: ")) << log.text();
}

TEST_F(JpegCodecTest, FindsTheFileWhateverTheLetterCaseOfItsName) {
    const std::string jpeg = make("-baseline");
    const TRgbaPicture asWritten = decodeWith(codec, jpeg, TMotiv::kModeOpaque);
    // The file on disk is picture.jpg, so on a case-sensitive file system the name as given does
    // not exist.
    const TRgbaPicture otherCase = decodeWith(codec, dir.file("PICTURE.JPG"), TMotiv::kModeOpaque);
    EXPECT_TRUE(samePixels(otherCase, asWritten, true));
}

}  // namespace
