/*
 * Queues buffers of a constant sample on a wave output and plays the mixer by hand to see when
 * each buffer counts as done. open() has to come first, as write() refuses without it. takeDone()
 * answers how many buffers were finished since it was last asked, so a buffer is reported once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/media/AviAudioStream.h"
#include "platform/media/WaveOut.h"

namespace {

// A mixer that no device pulls: the test plays its output by hand.
class WaveOutTest : public ::testing::Test {
protected:
    std::vector<int16_t> play(int32_t frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer.mix(out.data(), frames);
        return out;
    }
    // bytes of a constant sample value.
    static std::vector<uint8_t> samples(int32_t frames, int16_t value) {
        // A frame takes the value twice, left and right, so 100 frames make 400 bytes.
        std::vector<int16_t> values(static_cast<size_t>(frames) * 2, value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(values.data());
        return std::vector<uint8_t>(bytes, bytes + values.size() * 2);
    }

    TAudioMixer mixer;
    // Declared after the mixer it is given, so it is destroyed first.
    TWaveOut output{mixer};
};

TEST_F(WaveOutTest, BuffersAreDoneInOrderOnceTheirLastSampleIsPlayed) {
    ASSERT_TRUE(output.open(TAviAudioStream::format()));
    const std::vector<uint8_t> first = samples(100, 1000);
    const std::vector<uint8_t> second = samples(50, 2000);
    ASSERT_TRUE(output.write(first.data(), static_cast<int32_t>(first.size())));
    ASSERT_TRUE(output.write(second.data(), static_cast<int32_t>(second.size())));
    output.pause();
    // 200 frames would cover both buffers, 100 + 50, but a paused output gives silence and
    // finishes neither.
    EXPECT_EQ(play(200)[0], 0);
    EXPECT_EQ(output.takeDone(), 0);
    output.restart();
    // One frame short of the first buffer's end, so it is not done yet.
    EXPECT_EQ(play(99)[0], 1000);
    EXPECT_EQ(output.takeDone(), 0);
    // These two frames span the join: the last of the first buffer, then at index 2 the first of
    // the second, with no gap.
    const std::vector<int16_t> out = play(2);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[2], 2000);
    EXPECT_EQ(output.takeDone(), 1);
    play(100);
    EXPECT_EQ(output.takeDone(), 1);
    EXPECT_EQ(output.takeDone(), 0);
}

TEST_F(WaveOutTest, ResetMakesEveryQueuedBufferDone) {
    ASSERT_TRUE(output.open(TAviAudioStream::format()));
    const std::vector<uint8_t> buffer = samples(100, 5);
    // The same bytes are queued three times, and each write counts as a buffer of its own.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(output.write(buffer.data(), static_cast<int32_t>(buffer.size())));
    output.reset();
    EXPECT_EQ(output.takeDone(), 3);
    EXPECT_EQ(play(10)[0], 0);
}

TEST_F(WaveOutTest, AnEmptyBufferIsDoneWithTheOneBeforeIt) {
    ASSERT_TRUE(output.open(TAviAudioStream::format()));
    const std::vector<uint8_t> buffer = samples(10, 5);
    ASSERT_TRUE(output.write(buffer.data(), static_cast<int32_t>(buffer.size())));
    // With no sample of its own to play, this buffer is done as soon as the 10 frames before it
    // are.
    ASSERT_TRUE(output.write(buffer.data(), 0));
    play(10);
    EXPECT_EQ(output.takeDone(), 2);
}

TEST_F(WaveOutTest, RefusesOtherFormatsAnInjectedFailureAndAFullVoice) {
    TWaveFormat mono = TAviAudioStream::format();
    mono.channels = 1;
    EXPECT_FALSE(output.open(mono));
    // Set on the class and not on this output, so it has to be switched off again before the
    // open() below can succeed.
    TWaveOut::injectOpenFailure(true);
    EXPECT_FALSE(output.open(TAviAudioStream::format()));
    TWaveOut::injectOpenFailure(false);
    const std::vector<uint8_t> buffer = samples(10, 5);
    // Both opens were refused, so there is nothing to write to.
    EXPECT_FALSE(output.write(buffer.data(), static_cast<int32_t>(buffer.size())));
    ASSERT_TRUE(output.open(TAviAudioStream::format()));
    // 705600 bytes, more than even an empty voice takes in one write.
    const std::vector<uint8_t> fourSeconds = samples(4 * 44100, 5);
    EXPECT_FALSE(output.write(fourSeconds.data(), static_cast<int32_t>(fourSeconds.size())));
    output.close();
    EXPECT_FALSE(output.isOpen());
}

}  // namespace
