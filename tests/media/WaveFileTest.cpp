/*
 * These tests build small RIFF files as strings and check what TWaveFile makes of them. The
 * WaveFileTest cases go through readBytes, which wraps the bytes in a memory source, so no disk or
 * archive is involved. The WaveFileArchiveTest cases call load with a path instead, and the
 * fixture supplies the mounted archive and the temporary directory behind it. Both routes end in
 * the same checks on format() and dataSize().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/SoundFixtures.h"
#include "media/SoundPlayerFixture.h"
#include "media/WaveFile.h"
#include "platform/media/ByteSource.h"

namespace {

const std::string kFormat = riffChunk("fmt ", waveFormatBody(1, 2, 22050, 16));

// The source is destroyed on return, while the tests go on to look at format and data, so a
// TWaveFile must not depend on its source after read.
bool readBytes(TWaveFile& wave, const std::string& bytes) {
    TMemoryByteSource source(bytes);
    return wave.read(source);
}

TEST(WaveFileTest, ReadsFormatAndDataOfAPlainFile) {
    TWaveFile wave;
    ASSERT_TRUE(readBytes(wave, pcmWave(2, 22050, {1, -1, 300, -300})));
    EXPECT_EQ(wave.format().formatTag, 1);
    EXPECT_EQ(wave.format().channels, 2);
    EXPECT_EQ(wave.format().samplesPerSec, 22050u);
    EXPECT_EQ(wave.format().avgBytesPerSec, 88200u);
    EXPECT_EQ(wave.format().blockAlign, 4);
    EXPECT_EQ(wave.format().bitsPerSample, 16);
    EXPECT_EQ(wave.format().extraSize, 0) << "a 16-byte chunk leaves the extra size at 0";
    // Samples stay as little-endian bytes: 300 is 0x012c and gives 2c 01, and -300 is 0xfed4 and
    // gives d4 fe.
    EXPECT_EQ(wave.data(), std::vector<uint8_t>({1, 0, 0xff, 0xff, 0x2c, 1, 0xd4, 0xfe}));
}

TEST(WaveFileTest, AcceptsOtherChunksAndAnEighteenByteFormat) {
    // The LIST body has 7 bytes, and RIFF pads odd chunks to an even length, so the reader has to
    // land on the right offset to find the data chunk. The second input puts data before the
    // format, and the third has the longer format body.
    const std::vector<std::string> inputs = {
        riffWave(kFormat + riffChunk("LIST", "INFOabc") + riffChunk("data", "abcd")),
        riffWave(riffChunk("data", "abcd") + kFormat),
        riffWave(riffChunk("fmt ", waveFormatBody(1, 2, 22050, 16, 18)) + riffChunk("data", "abcd")),
    };
    for (const std::string& bytes : inputs) {
        TWaveFile wave;
        ASSERT_TRUE(readBytes(wave, bytes));
        EXPECT_EQ(wave.dataSize(), 4u);
        EXPECT_EQ(wave.format().channels, 2);
    }
}

TEST(WaveFileTest, DamagedFilesGiveNoSoundAndAZeroedRecord) {
    // In order: no bytes, no RIFF header, a RIFF file of another form type, no data chunk, no
    // format chunk, and a format chunk of 14 bytes where 16 are needed.
    const std::vector<std::string> inputs = {
        "",
        "not a riff file at all",
        riffChunk("RIFF", "AVI " + kFormat + riffChunk("data", "abcd")),
        riffWave(kFormat),
        riffWave(riffChunk("data", "abcd")),
        riffWave(riffChunk("fmt ", std::string(14, '\1')) + riffChunk("data", "abcd")),
    };
    for (const std::string& bytes : inputs) {
        TWaveFile wave;
        // A good read comes first so that the channel count is 1 before the failure. A failed read
        // that left the old record in place would then be noticed.
        ASSERT_TRUE(readBytes(wave, pcmWave(1, 8000, {5})));
        EXPECT_FALSE(readBytes(wave, bytes)) << bytes;
        EXPECT_EQ(wave.format().channels, 0);
    }
}

TEST(WaveFileTest, DataSizeIsCappedByTheBytesLeft) {
    std::string bytes = riffWave(kFormat + riffChunk("data", "abcdef"));
    bytes.resize(bytes.size() - 2);
    // Six data bytes were cut to four, so the size field starts 4 + 4 bytes before the end.
    // Changing its lowest and highest bytes turns 6 into 0x7f0000f0, far more than the four bytes
    // that remain.
    const size_t sizeField = bytes.size() - 4 - 4;
    bytes[sizeField] = '\xf0';
    bytes[sizeField + 3] = '\x7f';
    TWaveFile wave;
    ASSERT_TRUE(readBytes(wave, bytes));
    EXPECT_EQ(wave.dataSize(), 4u);
}

TEST(WaveFileTest, TruncationAtEveryOffsetNeverReadsPastTheEnd) {
    const std::string whole = pcmWave(2, 22050, std::vector<int16_t>(32, 7));
    for (size_t length = 0; length < whole.size(); ++length) {
        TWaveFile wave;
        // A shortened file may still be accepted, because a cut inside the samples leaves a usable
        // beginning. The test therefore asks only that an accepted file reports no more data than
        // it was given.
        if (readBytes(wave, whole.substr(0, length))) {
            EXPECT_LE(wave.dataSize(), length);
        }
    }
}

using WaveFileArchiveTest = SoundPlayerFixture;

TEST_F(WaveFileArchiveTest, MembersAreReadInPlaceAndNeverIntoTheNextMember) {
    // The four-byte member is listed beside a complete wave. A reader that ignored the end of the
    // member could run on into its neighbour's bytes.
    mountArchive({{"broken.wav", "RIFF"}, {"good.wav", pcmWave(1, 11025, {9, 8, 7})}});
    TWaveFile wave;
    ASSERT_TRUE(wave.load(temp.file("good.wav")));
    EXPECT_EQ(wave.format().samplesPerSec, 11025u);
    EXPECT_EQ(wave.dataSize(), 6u);
    EXPECT_FALSE(wave.load(temp.file("broken.wav")));
    EXPECT_FALSE(wave.load(temp.file("missing.wav")));
}

TEST_F(WaveFileArchiveTest, AFileOnDiskComesBeforeAMember) {
    // The two files differ in their sample rate, which shows which of them was loaded.
    mountArchive({{"a.wav", pcmWave(1, 11025, {1})}});
    temp.write("a.wav", pcmWave(1, 8000, {1}));
    TWaveFile wave;
    ASSERT_TRUE(wave.load(temp.file("a.wav")));
    EXPECT_EQ(wave.format().samplesPerSec, 8000u);
}

}  // namespace
