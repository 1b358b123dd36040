/*
 * Follows a WAV file the whole way from loader through buffer, mixer and device, and compares the
 * device's output sample by sample with sox's decoding. The buffer is filled and started before
 * the device opens, the device runs until the buffer stops, and its output file is read only after
 * it has closed. Leading silence is then cut off so that both sample rows start together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "media/SoundFixtures.h"
#include "media/WaveFile.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioResult.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/VoiceGain.h"
#include "support/TempDir.h"

namespace {

// A WAV file made by sox, played through the mixer into SDL's "disk" driver, which writes
// the device's samples to a file: they are sox's own decoding of the file at the set volume
// and pan, within rounding.
TEST(WavPlaybackTest, DiskDriverReceivesTheSamplesSoxDecodesAtTheSetVolumeAndPan) {
    TTempDir temp;
    const std::string wav = temp.file("tones.wav");
    ASSERT_TRUE(runQuietly("sox -n -r 44100 -c 2 -b 16 " + wav + " synth 0.25 sine 440 sine 660 gain -2"));
    ASSERT_TRUE(runQuietly("sox " + wav + " -t raw -e signed -b 16 -c 2 " + temp.file("ref.raw")));
    const std::vector<int16_t> reference = samplesOf(readWholeFile(temp.file("ref.raw")));
    // 0.25 s at 44 100 Hz in two channels is 22 050 samples, so this catches an empty or cut-off
    // reference.
    ASSERT_GT(reference.size(), 20000u);

    TWaveFile wave;
    ASSERT_TRUE(wave.load(wav));
    TAudioMixer mixer;
    TSoundBuffer buffer(mixer);
    ASSERT_EQ(buffer.create(wave.format(), wave.dataSize()), audio_result::kOk);
    ASSERT_EQ(buffer.write(0, wave.data().data(), wave.dataSize()), audio_result::kOk);
    // Both values are in hundredths of a decibel, so this is -6 dB. They differ per channel
    // because of the pan, so swapped channels would show up below.
    buffer.setVolume(-600);
    buffer.setPan(-300);
    buffer.play(false);

    // The driver and its output file are chosen when the device opens, so both variables must be
    // set before that.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", temp.file("out.raw").c_str(), 1);
    {
        // The inner block destroys the device before the file is read, so the output is complete
        // by then.
        TAudioDevice device(mixer);
        ASSERT_EQ(device.open(), audio_result::kOk);
        ASSERT_EQ(device.driverName(), "disk");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (buffer.getStatus() != 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::vector<int16_t> played = samplesOf(readWholeFile(temp.file("out.raw")));
    // SDL writes whole periods of silence while the device starts up paused.
    constexpr size_t kPeriodSamples = 1024 * 2;
    // Only whole periods of zeros are removed, 2048 samples at a time, so a zero at the start of
    // the tone itself stays in place and the rows keep in step.
    while (played.size() >= kPeriodSamples &&
           std::all_of(played.begin(), played.begin() + kPeriodSamples, [](int16_t s) { return s == 0; })) {
        played.erase(played.begin(), played.begin() + kPeriodSamples);
    }
    // Must be strictly greater, because the last check reads one sample past the end of the sound.
    ASSERT_GT(played.size(), reference.size());
    const TVoiceGain gain = TVoiceGain::fromMillibels(-600, -300);
    int worst = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
        // Samples are interleaved, so even positions are left and odd ones right.
        const float expected = reference[i] * (i % 2 == 0 ? gain.left : gain.right);
        worst = std::max(worst, static_cast<int>(std::lround(std::fabs(played[i] - expected))));
    }
    // One step of difference is allowed for the rounding to 16 bits.
    EXPECT_LE(worst, 1);
    EXPECT_EQ(played[reference.size()], 0) << "silence after the end";
}

}  // namespace
