/*
 * Checks that PCX, GIF, PNG and JPEG pictures decode to the same pixels from an archive as from
 * disk. ImageMagick makes each picture from one generated PPM, decodeWith reads it while it still
 * lies on disk, and packAndRemove then packs the files, mounts the archive and deletes them. After
 * that the same paths can be opened only through the mounted members, so the disk decode has to
 * come first. Mounted entries and directories are global state, which the fixture clears after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CodecTestSupport.h"
#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "graphics/codecs/GifCodec.h"
#include "graphics/codecs/JpegCodec.h"
#include "graphics/codecs/PcxCodec.h"
#include "graphics/codecs/PngCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 29;
constexpr int kHeight = 17;

struct TPictureCase {
    const char* name;
    const char* options;  // ImageMagick options that make it
    TImageCodec& codec;
};

// Pictures of every format, decoded from disk, then packed into an archive and decoded again
// from its members after the files on disk are gone.
class CodecArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything is decoded, so that temporary files land under the test's own
        // directory.
        setTempDirectory(dir.file("tmp"));
        source = writeNetpbm(dir, "source.ppm", kWidth, kHeight, patternRgba(kWidth, kHeight, false), false);
    }
    void TearDown() override {
        // The entries are global and would otherwise stay mounted for later tests in the same
        // process.
        globalComposedFiles().FreeEntries();
        deleteTempFiles();
        resetDirectories();
    }

    std::string make(const TPictureCase& c) {
        const std::string path = dir.file(c.name);
        // ASSERT_TRUE needs a function returning void, so a failed tool is only recorded here and
        // the path is returned all the same.
        EXPECT_TRUE(runTool("convert '" + source + "' " + c.options + " '" + path + "'"));
        return path;
    }

    // A failed ASSERT leaves this method before the files are removed, and does not by itself end
    // the calling test.
    void packAndRemove(const std::vector<std::string>& paths) {
        TComposedFiles archive;
        for (const std::string& path : paths) ASSERT_TRUE(archive.AddFile(TFilePath(path)));
        const TFilePath archivePath(dir.file("game.kvn"));
        ASSERT_TRUE(archive.Write(archivePath, "secret"));
        ASSERT_TRUE(mountComposedFile(archivePath, "secret"));
        for (const std::string& path : paths) std::remove(path.c_str());
    }

    TTempDir dir;
    std::string source;
    TPcxCodec pcx;
    TGifCodec gif;
    TPngCodec png;
    TJpegCodec jpeg;
};

TEST_F(CodecArchiveTest, MembersDecodeLikeTheFilesOnDisk) {
    // The palette PCX comes first, so that its palette must be found at the member's end.
    const TPictureCase cases[] = {{"palette.pcx", "-colors 100 -type Palette", pcx},
                                  {"colour.pcx", "-type TrueColor", pcx},
                                  {"picture.gif", "-colors 64", gif},
                                  {"interlaced.png", "-interlace PNG", png},
                                  {"picture.png", "", png},
                                  {"picture.jpg", "-quality 80", jpeg}};
    std::vector<std::string> paths;
    std::vector<TRgbaPicture> fromDisk;
    for (const TPictureCase& c : cases) {
        paths.push_back(make(c));
        fromDisk.push_back(decodeWith(c.codec, paths.back(), TMotiv::kModeOpaque));
        ASSERT_TRUE(fromDisk.back().ok) << c.name;
    }
    packAndRemove(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // JPEG is lossy, but both decodes start from the same bytes, so exact equality holds there
        // too, alpha included.
        EXPECT_TRUE(samePixels(decodeWith(cases[i].codec, paths[i], TMotiv::kModeOpaque), fromDisk[i], true));
    }
}

TEST_F(CodecArchiveTest, JpegMemberIsExportedOncePerHeaderRead) {
    const std::string path = make({"member.jpg", "-quality 90", jpeg});
    const TRgbaPicture fromDisk = decodeWith(jpeg, path, TMotiv::kModeOpaque);
    packAndRemove({path});
    // Each round opens the member anew with a fresh log, so the second must export again, and
    // readPixels must not add a second export.
    for (int round = 0; round < 2; ++round) {
        TLogCapture log;
        TFile file;
        ASSERT_TRUE(file.Open(path, "", true));
        int width = 0;
        int height = 0;
        const std::unique_ptr<TPictureDecoder> decoder = jpeg.createDecoder();
        ASSERT_TRUE(decoder->readHeader(file, width, height));
        TFilePath exported;
        file.GetFileName(exported);
        EXPECT_EQ(exported.getFullName().rfind(".kvp"), exported.getFullName().size() - 4);
        // The same layout as in decodeWith, so the bytes can be compared directly.
        TPixelBuffer buffer;
        buffer.setPacked(width, height, 4);
        buffer.redFirst = true;
        ASSERT_TRUE(buffer.allocatePixels());
        EXPECT_TRUE(decoder->readPixels(file, buffer, wholePictureDef(width, height, TMotiv::kModeOpaque)));
        EXPECT_TRUE(std::equal(fromDisk.pixels.begin(), fromDisk.pixels.end(), buffer.pixels()));
        int exports = 0;
        // rfind with position 0 matches only at the start of the line; each match adds 1.
        for (const std::string& line : log.lines()) exports += line.rfind("TFile::ExportFile: ", 0) == 0;
        EXPECT_EQ(exports, 1);
    }
}

}  // namespace
