/*
 * These tests open a TAudioDevice on SDL's dummy driver, so they need no sound hardware. The
 * device pulls from the fixture's mixer on its own, and a buffer attached to that mixer shows
 * through its status that time has passed. The driver is chosen through an environment variable
 * that must be set before open. Other cases cover the fallback for an unknown driver, a forced
 * failure, and closing and reopening.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioResult.h"
#include "platform/audio/PcmFormat.h"
#include "platform/audio/SoundBuffer.h"
#include "support/LogCapture.h"

namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    // Setting the variable before every test also undoes the unknown name that one of the tests
    // puts there.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // The injected failure is static, so without this reset it would carry over into the next
    // test's open.
    void TearDown() override { TAudioDevice::injectOpenFailure(false); }

    // A one-shot buffer of frames of silence, 44.1 kHz 16-bit mono.
    void makeSilence(TSoundBuffer& buffer, uint32_t frames) {
        ASSERT_EQ(buffer.create(pcmFormat(1, TAudioMixer::kRate, 16), frames * 2), audio_result::kOk);
    }

    // As a fixture member the mixer outlives the devices and buffers that the test bodies create
    // on it as locals.
    TAudioMixer mixer;
};

// Polls every 5 ms and gives up with false once the limit has passed, so a device that never pulls
// fails the test instead of hanging it. A status of 0 means neither playing nor looping.
bool waitUntilStopped(const TSoundBuffer& buffer, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (buffer.getStatus() != 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(AudioDeviceTest, DummyDriverPlaysInRealTime) {
    TAudioDevice device(mixer);
    ASSERT_EQ(device.open(), audio_result::kOk);
    EXPECT_EQ(device.driverName(), "dummy");
    TSoundBuffer buffer(mixer);
    // 44100 / 5 = 8820 frames, which is 200 ms at the mixer's rate.
    makeSilence(buffer, TAudioMixer::kRate / 5);
    const auto start = std::chrono::steady_clock::now();
    buffer.play(false);
    EXPECT_TRUE(waitUntilStopped(buffer, std::chrono::seconds(5)));
    // 200 ms of sound take about that long; a period of the device is the slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST_F(AudioDeviceTest, UnknownDriverFallsBackToTheSilentDummyWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The capture has to exist before open, which writes the line that is checked below.
    TLogCapture log;
    TAudioDevice device(mixer);
    ASSERT_EQ(device.open(), audio_result::kOk);
    EXPECT_EQ(device.driverName(), "dummy");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.text().find("TAudioDevice::open: no sound device ("), std::string::npos);
    EXPECT_NE(log.text().find("sound is silent"), std::string::npos);
    device.close();
    EXPECT_FALSE(device.isOpen());
}

TEST_F(AudioDeviceTest, InjectedFailureMeansNoDevice) {
    TAudioDevice::injectOpenFailure(true);
    TAudioDevice device(mixer);
    // An injected failure is reported as kNoDriver and does not end in the dummy fallback that an
    // unknown driver name gets.
    EXPECT_EQ(device.open(), audio_result::kNoDriver);
    EXPECT_FALSE(device.isOpen());
}

TEST_F(AudioDeviceTest, ReopensAfterClose) {
    TAudioDevice device(mixer);
    ASSERT_EQ(device.open(), audio_result::kOk);
    device.close();
    // The same object is opened again on the same mixer, so close must leave both fit for another
    // open.
    ASSERT_EQ(device.open(), audio_result::kOk);
    EXPECT_TRUE(device.isOpen());
}

}  // namespace
