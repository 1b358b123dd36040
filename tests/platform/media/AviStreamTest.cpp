/*
 * Generates small movies in a temporary directory and holds what the video and audio streams give
 * against ffmpeg's own decoding of the same file. The fixture's movie() writes a file from a spec,
 * a stream opens it, and its frames or samples are then compared. Other cases go back to earlier
 * frames, cut a file short, limit a read by its buffer or open files without video. Errors show as
 * result codes from open() and as null frames or zero samples afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/MovieFixtures.h"
#include "platform/media/AviAudioStream.h"
#include "platform/media/AviVideoStream.h"
#include "platform/media/GraphResult.h"
#include "support/TempDir.h"

namespace {

class AviStreamTest : public ::testing::Test {
protected:
    // A failed makeMovie is only an EXPECT, as ASSERT needs a function returning void. The path
    // comes back all the same, so the caller's own check of open() is what ends the test.
    std::string movie(const std::string& name, const TMovieSpec& spec) {
        const std::string path = temp.file(name);
        EXPECT_TRUE(makeMovie(path, spec)) << name;
        return path;
    }

    TTempDir temp;
};

TEST_F(AviStreamTest, GivesEveryFrameAsFfmpegDecodesIt) {
    const struct {
        const char* name;
        const char* codec;
        double tolerance;  // lossy codecs: our colour conversion may round otherwise
    } rows[] = {
        {"raw.avi", "rawvideo -pix_fmt bgr24", 0},
        {"mjpeg.avi", "mjpeg -q:v 3", 3},
        {"mpeg4.mp4", "mpeg4 -q:v 3", 3},
    };
    for (const auto& row : rows) {
        TMovieSpec spec;
        spec.width = 66;  // rows of 198 bytes: padded to 200
        // Width and codec are all that differs from the spec's defaults, which the checks below
        // put at 48 rows, 25 frames a second and 10 frames.
        spec.videoCodec = row.codec;
        const std::string path = movie(row.name, spec);
        TAviVideoStream stream;
        ASSERT_EQ(stream.open(path), graph_result::kOk) << row.name;
        // Compares the quotient, so 25/1 and 50/2 would both pass.
        EXPECT_EQ(stream.info().rate / stream.info().scale, 25u) << row.name;
        EXPECT_EQ(stream.info().length, 10) << row.name;
        EXPECT_EQ(stream.format().width, 66);
        EXPECT_EQ(stream.format().height, 48);
        EXPECT_EQ(stream.format().bitCount, 24);
        const std::vector<std::string> expected = ffmpegFrames(path, 66, 48);
        // Has to hold before the loop, which indexes expected up to 9.
        ASSERT_EQ(expected.size(), 10u) << row.name;
        for (int i = 0; i < 10; ++i) {
            const TDibFrame* frame = stream.getFrame(i);
            ASSERT_NE(frame, nullptr) << row.name << " frame " << i;
            EXPECT_LE(meanDifference(topDown(frame->header, frame->bits.data()), expected[i]), row.tolerance)
                << row.name << " frame " << i;
        }
        // Frames count from 0, so index 10 is the first one past the end.
        EXPECT_EQ(stream.getFrame(10), nullptr) << row.name;
    }
}

TEST_F(AviStreamTest, GoesBackToAnEarlierFrame) {
    const std::string path = movie("raw.avi", TMovieSpec());
    const std::vector<std::string> expected = ffmpegFrames(path, 64, 48);
    TAviVideoStream stream;
    ASSERT_EQ(stream.open(path), graph_result::kOk);
    // 7 to 2 goes back, the second 2 repeats a frame, 9 jumps to the last one and 0 returns to the
    // start.
    for (int index : {7, 2, 2, 9, 0}) {
        const TDibFrame* frame = stream.getFrame(index);
        ASSERT_NE(frame, nullptr) << index;
        EXPECT_EQ(topDown(frame->header, frame->bits.data()), expected[static_cast<size_t>(index)]) << index;
    }
    EXPECT_EQ(stream.getFrame(-1), nullptr);
}

TEST_F(AviStreamTest, GivesTheRateAndScaleOfTheFile) {
    TMovieSpec spec;
    // About 29.97 frames a second, which no whole number expresses: the pair itself has to come
    // through, not a rounded quotient.
    spec.rate = "30000/1001";
    spec.seconds = 0.2;
    TAviVideoStream stream;
    ASSERT_EQ(stream.open(movie("ntsc.avi", spec)), graph_result::kOk);
    EXPECT_EQ(stream.info().rate, 30000u);
    EXPECT_EQ(stream.info().scale, 1001u);
}

TEST_F(AviStreamTest, RefusesWhatHoldsNoVideo) {
    const std::string sound = temp.file("tone.wav");
    ASSERT_TRUE(runQuietly("ffmpeg -y -f lavfi -i sine=duration=0.2 " + sound));
    // Three grounds for refusal: no file to open (a directory counts as that), content of no known
    // type, and a readable file that has sound only.
    const struct {
        std::string path;
        int32_t result;
    } rows[] = {
        {temp.file("missing.avi"), graph_result::kFileNotFound},
        {temp.path(), graph_result::kFileNotFound},
        {temp.write("garbage.avi", std::string(4000, '\x5a')), graph_result::kUnknownFileType},
        {temp.write("empty.avi", ""), graph_result::kUnknownFileType},
        {sound, graph_result::kCannotRender},
    };
    for (const auto& row : rows) {
        TAviVideoStream stream;
        EXPECT_EQ(stream.open(row.path), row.result) << row.path;
        // A stream whose open() failed can still be asked for a frame and answers null.
        EXPECT_EQ(stream.getFrame(0), nullptr) << row.path;
    }
}

TEST_F(AviStreamTest, ATruncatedFileGivesTheFramesItStillHolds) {
    // Raw frames all take the same space, so half the bytes hold roughly the first half of the ten
    // frames: frame 0 survives, frame 9 does not.
    const std::string whole = readWholeFile(movie("raw.avi", TMovieSpec()));
    const std::string path = temp.write("cut.avi", whole.substr(0, whole.size() / 2));
    TAviVideoStream stream;
    ASSERT_EQ(stream.open(path), graph_result::kOk);
    EXPECT_NE(stream.getFrame(0), nullptr);
    // hasEnded() follows the latest request: false after frame 0, true once frame 9 cannot be
    // given, false again after going back to frame 0.
    EXPECT_FALSE(stream.hasEnded());
    EXPECT_EQ(stream.getFrame(9), nullptr);
    EXPECT_TRUE(stream.hasEnded());
    EXPECT_NE(stream.getFrame(0), nullptr);
    EXPECT_FALSE(stream.hasEnded());
}

TEST_F(AviStreamTest, ReadsTheSoundInHalfSecondsAsFfmpegDecodesIt) {
    TMovieSpec spec;
    spec.audioSeconds = 1.2;
    const std::string path = movie("tone.avi", spec);
    const std::string mono = ffmpegDecode(path, "-map 0:a:0 -f s16le -ac 1 -ar 44100");
    TAviAudioStream stream;
    ASSERT_EQ(stream.open(path), graph_result::kOk);
    const TWaveFormat format = TAviAudioStream::format();
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 44100u);
    EXPECT_EQ(format.avgBytesPerSec, 176400u);
    // Room for one second, 176400 bytes. A read of 22050 samples needs 88200, so the sample count
    // sets the limit here and not the buffer.
    std::vector<uint8_t> buffer(format.avgBytesPerSec);
    std::vector<int32_t> reads;
    std::string left;
    // Goes on until a read comes back short. 1.2 s are 52920 samples, so the reads give 22050,
    // 22050 and 8820.
    for (int32_t got = 22050; got == 22050;) {
        got = stream.read(22050, buffer.data(), static_cast<int32_t>(buffer.size()));
        reads.push_back(got);
        // A sample takes 4 bytes, 2 for the left channel and 2 for the right. Keeping the first 2
        // of each leaves one channel to hold against ffmpeg's mono output.
        for (int32_t i = 0; i < got; ++i)
            left.append(reinterpret_cast<const char*>(buffer.data()) + 4 * i, 2);
    }
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[2], 52920 - 2 * 22050);
    EXPECT_EQ(left.size(), 52920u * 2);
    EXPECT_TRUE(left == mono);
    EXPECT_EQ(stream.read(22050, buffer.data(), static_cast<int32_t>(buffer.size())), 0);
}

TEST_F(AviStreamTest, AReadStopsAtTheBufferAndAtZeroSamples) {
    TMovieSpec spec;
    spec.audioSeconds = 0.5;
    TAviAudioStream stream;
    ASSERT_EQ(stream.open(movie("tone.avi", spec)), graph_result::kOk);
    std::vector<uint8_t> buffer(400);
    // 400 bytes hold 100 samples of 4 bytes, so the buffer ends the read although 22050 samples
    // were asked for.
    EXPECT_EQ(stream.read(22050, buffer.data(), 400), 100);
    EXPECT_EQ(stream.read(0, buffer.data(), 400), 0);
    EXPECT_EQ(stream.read(22050, buffer.data(), 0), 0);
}

}  // namespace
