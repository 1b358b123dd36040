/*
 * These tests drive TSoundBuffer through a TAudioMixer without any device: a buffer is created,
 * filled and played, and pull then asks the mixer for an exact number of frames. Because time
 * moves only when pull is called, positions, sample values and notifications can be checked to the
 * frame. Offsets and positions passed to a buffer are in bytes, while pull counts output frames.
 * In each test the mixer is declared before its buffers, so it is destroyed after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioResult.h"
#include "platform/audio/BufferVoice.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/PcmFormat.h"

namespace {

// A mono 16-bit buffer whose frame i holds the value i + 1.
void fillRamp(TSoundBuffer& buffer, int frames) {
    // Starting at 1 keeps every frame distinct from silence, so one output sample tells which
    // frame was played. A frame is 2 bytes, hence frames * 2 below.
    std::vector<int16_t> samples(frames);
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i + 1);
    ASSERT_EQ(buffer.create(pcmFormat(1, TAudioMixer::kRate, 16), frames * 2), audio_result::kOk);
    ASSERT_EQ(buffer.write(0, reinterpret_cast<const uint8_t*>(samples.data()), frames * 2), audio_result::kOk);
}

// Returns interleaved stereo, so frame i has its left sample at out[2 * i] and its right one at
// out[2 * i + 1]. Each call also moves the playing buffers forward, even where the result is
// ignored.
std::vector<int16_t> pull(TAudioMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(SoundBufferTest, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    struct TCase {
        int32_t volume, pan;
        int expectedLeft, expectedRight;
    };
    // 10000 x 10^(mB / 2000), rounded: -600 mB halves the level (about), 10000 mB silences.
    const std::vector<TCase> cases = {
        {0, 0, 10000, 10000},   {-600, 0, 5012, 5012},    {0, 600, 5012, 10000},
        {0, -2000, 10000, 1000}, {-2000, 2000, 100, 1000}, {-10000, 0, 0, 0},
    };
    // Volume and pan add up in decibels. A positive pan lowers the left side and a negative one
    // the right: volume -2000 with pan 2000 gives the left -4000, so 10000 x 0.01 = 100, and the
    // right -2000, so 1000.
    for (const TCase& c : cases) {
        TAudioMixer mixer;
        TSoundBuffer buffer(mixer);
        const std::vector<int16_t> frames(200, 10000);
        ASSERT_EQ(buffer.create(pcmFormat(2, TAudioMixer::kRate, 16), 400), audio_result::kOk);
        buffer.write(0, reinterpret_cast<const uint8_t*>(frames.data()), 400);
        EXPECT_EQ(buffer.setVolume(c.volume), audio_result::kOk);
        EXPECT_EQ(buffer.setPan(c.pan), audio_result::kOk);
        buffer.play(false);
        const std::vector<int16_t> out = pull(mixer, 10);
        EXPECT_EQ(out[0], c.expectedLeft) << c.volume << " " << c.pan;
        EXPECT_EQ(out[1], c.expectedRight) << c.volume << " " << c.pan;
    }
}

TEST(SoundBufferTest, OneShotStopsAtItsEndAndRewindsWhileALoopRepeats) {
    TAudioMixer mixer;
    TSoundBuffer once(mixer);
    fillRamp(once, 100);
    once.play(false);
    std::vector<int16_t> out = pull(mixer, 250);
    // Frame 99 is the last one and holds 100. The rest of the 250 frames must be silent, not a
    // repeat of the start.
    EXPECT_EQ(out[2 * 99], 100);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_EQ(once.getStatus(), 0u);
    // The play position starts at 1 here so that the 0 expected below has to come from the call.
    uint32_t play = 1, write = 0;
    once.getCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);

    TSoundBuffer loop(mixer);
    fillRamp(loop, 100);
    loop.play(true);
    out = pull(mixer, 250);
    // Output frame 100 is the ramp's first frame again. Frame 249 is ramp frame 49 and holds 50,
    // and the next to play is frame 50, at byte 100.
    EXPECT_EQ(out[2 * 100], 1);
    EXPECT_EQ(out[2 * 249 + 1], 50);
    EXPECT_EQ(loop.getStatus(), TSoundBuffer::kStatusPlaying | TSoundBuffer::kStatusLooping);
    loop.getCurrentPosition(play, write);
    EXPECT_EQ(play, 50u * 2);
}

TEST(SoundBufferTest, StopKeepsThePositionAndOnlySetCurrentPositionRewinds) {
    TAudioMixer mixer;
    TSoundBuffer buffer(mixer);
    fillRamp(buffer, 1000);
    buffer.play(false);
    pull(mixer, 300);
    buffer.stop();
    // Mixing while the buffer is stopped gives silence and must not move its position: the next
    // play goes on at frame 300, whose value is 301.
    EXPECT_EQ(pull(mixer, 10)[0], 0);
    buffer.play(false);
    EXPECT_EQ(pull(mixer, 1)[0], 301);
    buffer.stop();
    buffer.setCurrentPosition(0);
    buffer.play(false);
    EXPECT_EQ(pull(mixer, 1)[0], 1);
}

TEST(SoundBufferTest, FrequencyResamplesEightBitMonoToTheMixerRate) {
    TAudioMixer mixer;
    TSoundBuffer buffer(mixer);
    ASSERT_EQ(buffer.create(pcmFormat(1, TAudioMixer::kRate / 2, 8), 1000), audio_result::kOk);
    std::vector<uint8_t> bytes(1000);
    // Eight-bit samples are unsigned with 128 as the zero level, so the frames alternate between 0
    // and 10, and 10 becomes 2560 in 16 bits.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(128 + (i % 2 ? 10 : 0));
    buffer.write(0, bytes.data(), 1000);
    buffer.play(false);
    const std::vector<int16_t> out = pull(mixer, 100);
    // Halfway between a frame of 0 and one of 10 x 256.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 1280);
    EXPECT_EQ(out[4], 2560);
    uint32_t play = 0, write = 0;
    buffer.getCurrentPosition(play, write);
    // At half the mixer's rate, 100 output frames use up 50 source frames of one byte each. The
    // write position is reported 512 bytes ahead of the play position.
    EXPECT_EQ(play, 50u);
    EXPECT_EQ(write, 50u + 512u);

    // The change applies from the current position onwards: 100 more output frames now use 100
    // bytes, so 50 becomes 150.
    EXPECT_EQ(buffer.setFrequency(TAudioMixer::kRate), audio_result::kOk);
    pull(mixer, 100);
    buffer.getCurrentPosition(play, write);
    EXPECT_EQ(play, 150u);
    EXPECT_EQ(buffer.setFrequency(99), audio_result::kInvalidArg);
}

TEST(SoundBufferTest, CreateRefusesWhatIsNotIntegerPcmOfASensibleSize) {
    struct TCase {
        TWaveFormat format;
        uint32_t bytes;
        int32_t expected;
    };
    // Four bits per sample and a tag other than PCM are both outside what create takes.
    TWaveFormat adpcm = pcmFormat(1, 22050, 4);
    adpcm.formatTag = 2;
    TWaveFormat misaligned = pcmFormat(2, 22050, 16);
    // Two channels of 16 bits make a 4-byte frame, so a block size of 2 contradicts the rest of
    // the record.
    misaligned.blockAlign = 2;
    // A record that cannot be played gives kBadFormat, and a good record with an unusable size
    // gives kInvalidArg. The accepted case is a single 4-byte frame, while 3 bytes are refused
    // because they are not a whole number of 2-byte frames.
    const std::vector<TCase> cases = {
        {pcmFormat(2, 44100, 16), 4, audio_result::kOk},
        {adpcm, 100, audio_result::kBadFormat},
        {pcmFormat(3, 22050, 16), 100, audio_result::kBadFormat},
        {pcmFormat(0, 22050, 16), 100, audio_result::kBadFormat},
        {pcmFormat(1, 22050, 12), 100, audio_result::kBadFormat},
        {pcmFormat(1, 99, 16), 100, audio_result::kBadFormat},
        {pcmFormat(1, 200001, 16), 100, audio_result::kBadFormat},
        {misaligned, 100, audio_result::kBadFormat},
        {pcmFormat(1, 22050, 16), 3, audio_result::kInvalidArg},
        {pcmFormat(1, 22050, 16), TSoundBuffer::kMaxBytes + 1, audio_result::kInvalidArg},
    };
    for (const TCase& c : cases) {
        TAudioMixer mixer;
        TSoundBuffer buffer(mixer);
        EXPECT_EQ(buffer.create(c.format, c.bytes), c.expected) << c.format.channels << " " << c.bytes;
    }
}

TEST(SoundBufferTest, OutOfRangeRequestsAreRefused) {
    TAudioMixer mixer;
    TSoundBuffer buffer(mixer);
    // Nothing has been created yet, so there is nothing to play.
    EXPECT_EQ(buffer.play(false), audio_result::kInvalidCall);
    fillRamp(buffer, 10);
    const uint8_t bytes[4] = {};
    // The buffer has 20 bytes, and 4 bytes from offset 18 would end at 22. The write is refused as
    // a whole and does not wrap round to the start.
    EXPECT_EQ(buffer.write(18, bytes, 4), audio_result::kInvalidArg);
    EXPECT_EQ(buffer.setVolume(1), audio_result::kInvalidArg);
    EXPECT_EQ(buffer.setVolume(-10001), audio_result::kInvalidArg);
    EXPECT_EQ(buffer.setPan(10001), audio_result::kInvalidArg);
    // Position 20 equals the size, one past the last valid offset.
    EXPECT_EQ(buffer.setCurrentPosition(20), audio_result::kInvalidArg);
    // The refused calls must have left the volume at its initial 0, and starting from 1 proves
    // that getVolume stores it.
    int32_t volume = 1;
    EXPECT_EQ(buffer.getVolume(volume), audio_result::kOk);
    EXPECT_EQ(volume, 0);
}

TEST(SoundBufferTest, NotificationsSignalPassedOffsetsAndTheStop) {
    TAudioMixer mixer;
    TSoundBuffer buffer(mixer);
    fillRamp(buffer, 1000);
    // Bit i of the result stands for entry i of this list: 1 for offset 100, 2 for offset 1000 and
    // 4 for the stop.
    ASSERT_EQ(buffer.setNotificationPositions({100, 1000, TBufferVoice::kStopOffset}), audio_result::kOk);
    buffer.play(false);
    // The list cannot be changed while the buffer plays.
    EXPECT_EQ(buffer.setNotificationPositions({}), audio_result::kInvalidCall);
    pull(mixer, 100);
    // 100 frames are 200 bytes, which passes offset 100. Taking the bits also clears them, which
    // is why the next call can return 0.
    EXPECT_EQ(buffer.takeNotifications(), 1u);
    pull(mixer, 400);
    EXPECT_EQ(buffer.takeNotifications(), 0u) << "offset 1000 is the next byte to play";
    pull(mixer, 1);
    EXPECT_EQ(buffer.takeNotifications(), 2u);
    pull(mixer, 600);
    // The 600 frames run past the end of the 2000-byte buffer, so the one-shot stops. That also
    // lets the last call below get as far as the range check, where 2000 equals the size and is
    // refused.
    EXPECT_EQ(buffer.takeNotifications(), 4u);
    EXPECT_EQ(buffer.setNotificationPositions({2000}), audio_result::kInvalidArg);
}

TEST(SoundBufferTest, VoicesAreSummedAndClamped) {
    TAudioMixer mixer;
    std::vector<std::unique_ptr<TSoundBuffer>> buffers;
    for (int i = 0; i < 4; ++i) {
        buffers.push_back(std::make_unique<TSoundBuffer>(mixer));
        const std::vector<int16_t> frames(20, 10000);
        buffers.back()->create(pcmFormat(1, TAudioMixer::kRate, 16), 40);
        buffers.back()->write(0, reinterpret_cast<const uint8_t*>(frames.data()), 40);
        buffers.back()->play(true);
    }
    // Four voices add up to 40000, which must be held at 32767. Stored in 16 bits without the
    // clamp it would wrap to a negative sample.
    EXPECT_EQ(pull(mixer, 1)[0], 32767);
    // Destroying a playing buffer has to take its voice out of the mixer, which leaves 2 x 10000.
    buffers.resize(2);
    EXPECT_EQ(pull(mixer, 1)[0], 20000);
}

}  // namespace
