/*
 * Feeds RIFF bytes built in memory to the reader and checks which chunks it finds and where it
 * stops. A search first descends into the RIFF of a wanted form type, then into a named chunk
 * inside that parent, after which read() gives the chunk's data.
 */
#include <gtest/gtest.h>

#include <string>

#include "media/SoundFixtures.h"
#include "platform/media/ByteSource.h"
#include "platform/media/RiffReader.h"

namespace {

const uint32_t kWave = TRiffReader::fourcc("WAVE");

TEST(RiffReaderTest, FourccPadsShortNamesWithBlanks) {
    EXPECT_EQ(TRiffReader::fourcc("fmt"), TRiffReader::fourcc("fmt "));
    // The first letter is the lowest byte: d is 0x64, a is 0x61 and t is 0x74.
    EXPECT_EQ(TRiffReader::fourcc("data"), 0x61746164u);
    EXPECT_EQ(TRiffReader::fourcc(""), 0x20202020u);
}

TEST(RiffReaderTest, DescentsSkipOtherFormsAndPaddedChunks) {
    // The AVI form has a data chunk of its own that must not be found. In the WAVE form the LIST
    // holds 3 bytes, which RIFF pads to 4, so data is found only if the pad byte is stepped over
    // too.
    const std::string bytes = riffChunk("RIFF", "AVI " + riffChunk("data", "xx")) +
                              riffWave(riffChunk("LIST", "odd") + riffChunk("data", "abcd"));
    TMemoryByteSource source(bytes);
    TRiffReader reader(source);
    TRiffChunk riff, data;
    ASSERT_TRUE(reader.descendRiff(kWave, riff));
    EXPECT_EQ(riff.formType, kWave);
    ASSERT_TRUE(reader.descendChunk(TRiffReader::fourcc("data"), riff, data));
    EXPECT_EQ(data.size, 4u);
    uint8_t read[8] = {};
    EXPECT_EQ(reader.read(read, 8), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read), 4), "abcd");
    EXPECT_EQ(reader.read(read, 8), 0);
}

TEST(RiffReaderTest, ChunkSearchStaysInsideItsParent) {
    // The RIFF claims only its form type and fmt chunk; the data chunk lies beyond it.
    std::string bytes = riffWave(riffChunk("fmt ", std::string(16, '\0')) + riffChunk("data", "abcd"));
    // Byte 4 is the low byte of the RIFF's size: 4 for the form type, 8 for the fmt header and 16
    // for its data make 28.
    bytes[4] = static_cast<char>(4 + 8 + 16);
    TMemoryByteSource source(bytes);
    TRiffReader reader(source);
    TRiffChunk riff, chunk;
    ASSERT_TRUE(reader.descendRiff(kWave, riff));
    EXPECT_TRUE(reader.descendChunk(TRiffReader::fourcc("fmt"), riff, chunk));
    EXPECT_FALSE(reader.descendChunk(TRiffReader::fourcc("data"), riff, chunk));
}

TEST(RiffReaderTest, HugeAndTruncatedSizesEndTheSearch) {
    const std::vector<std::string> inputs = {
        "RIFF\xff\xff\xff\xffWAVEdata\xff\xff\xff\xff",
        "RIFF\x04\x00\x00\x00WAVE",
        "RIFF\x10\x00\x00\x00WAV",
        "RIF",
        "",
        std::string("LIST\xf0\xff\xff\xff", 8) + riffWave(""),
    };
    for (const std::string& bytes : inputs) {
        TMemoryByteSource source(bytes);
        TRiffReader reader(source);
        TRiffChunk riff, chunk;
        // Whether the descent succeeds is left open. Where it does there is no fmt chunk to find,
        // and either way the position must stay within the bytes.
        if (reader.descendRiff(kWave, riff)) {
            EXPECT_FALSE(reader.descendChunk(TRiffReader::fourcc("fmt"), riff, chunk));
        }
        EXPECT_LE(reader.tell(), static_cast<int64_t>(bytes.size()));
    }
}

TEST(RiffReaderTest, SeekStaysInsideTheSource) {
    TMemoryByteSource source(std::string("RIFF"));
    TRiffReader reader(source);
    // The end itself is a valid position. The two refused seeks after it leave the position at 4.
    EXPECT_TRUE(reader.seek(4));
    EXPECT_FALSE(reader.seek(5));
    EXPECT_FALSE(reader.seek(-1));
    EXPECT_EQ(reader.tell(), 4);
}

}  // namespace
