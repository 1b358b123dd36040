/*
 * Runs the buffer player on small WAV files built in code, with the lengths chosen for what each
 * test needs to see. Unlike the graph player it needs no event poster: a one-shot stops counting
 * as playing by itself when its samples run out. Files it can't take are refused without a log
 * line and leave nothing held under their name.
 */
#include <chrono>
#include <thread>

#include "media/SoundDirectSound.h"
#include "media/SoundFixtures.h"
#include "media/SoundPlayerFixture.h"
#include "platform/audio/AudioDevice.h"
#include "support/LogCapture.h"

namespace {

class SoundDirectSoundTest : public SoundPlayerFixture {
protected:
    // No device is opened here because init does that itself, and for that reason it fails when
    // opening fails.
    void SetUp() override {
        SoundPlayerFixture::SetUp();
        player = std::make_unique<TSoundDirectSound>(mixer);
        ASSERT_TRUE(player->init(nullptr));
    }
    void TearDown() override {
        player.reset();
        SoundPlayerFixture::TearDown();
    }
    // frames of a quiet tone at 22 050 Hz, mono.
    std::string tone(int frames) { return pcmWave(1, 22050, std::vector<int16_t>(frames, 300)); }

    std::unique_ptr<TSoundDirectSound> player;
};

TEST_F(SoundDirectSoundTest, ArchiveMemberPlaysInPlaceWithoutATemporaryFile) {
    // The tone lasts one second, so it is still running when isPlaying is asked. The member is
    // stored as sfx/door.wav but found under its bare file name in the base directory.
    mountArchive({{"sfx/door.wav", tone(22050)}});
    const size_t before = temporaryFiles();
    EXPECT_TRUE(player->play(temp.file("door.wav"), 0, 100, false, 1));
    EXPECT_TRUE(player->isPlaying(temp.file("door.wav")));
    EXPECT_EQ(temporaryFiles(), before);
}

TEST_F(SoundDirectSoundTest, FilesItCannotTakeLeaveNoNodeAndLogNothing) {
    // Format tag 2 with 4 bits per sample is ADPCM, not plain PCM, so the file is well formed but
    // not playable from a buffer.
    const std::string adpcm =
        riffWave(riffChunk("fmt ", waveFormatBody(2, 1, 22050, 4, 20)) + riffChunk("data", std::string(64, 'x')));
    // The other cases are bytes that are no RIFF file, a file with no data chunk, and a data chunk
    // of length zero.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"text.wav", "not a wave file"},
        {"nodata.wav", riffWave(riffChunk("fmt ", waveFormatBody(1, 1, 22050, 16)))},
        {"adpcm.wav", adpcm},
        {"empty.wav", pcmWave(1, 22050, {})},
    };
    // One capture spans all the files and the missing one, so a line from any of them would fail
    // the last check.
    TLogCapture log;
    for (const auto& [name, bytes] : files) {
        const std::string path = temp.write(name, bytes);
        EXPECT_FALSE(player->play(path, 0, 100, false, 1)) << name;
        EXPECT_FALSE(player->contains(path)) << name;
    }
    EXPECT_FALSE(player->play(temp.file("missing.wav"), 0, 100, false, 1));
    EXPECT_FALSE(player->stop(temp.file("missing.wav")));
    EXPECT_EQ(log.text(), "");
}

TEST_F(SoundDirectSoundTest, ShortFormatChunkAndChunksBeforeTheDataLoad) {
    const std::string data = riffChunk("data", pcm16(std::vector<int16_t>(100, 1)));
    // The format chunk has the minimum 16 bytes, without the size field for extra data. The LIST
    // body is 5 bytes long, so riffChunk adds a pad byte, and the loader must skip 6 bytes to land
    // on the data chunk.
    EXPECT_TRUE(player->load(temp.write("short.wav", riffWave(riffChunk("fmt ", waveFormatBody(1, 1, 8000, 16)) +
                                                               riffChunk("LIST", "INFOx") + data))));
    EXPECT_TRUE(player->contains(temp.file("short.wav")));
    EXPECT_FALSE(player->isPlaying(temp.file("short.wav")));
}

TEST_F(SoundDirectSoundTest, OneShotStopsByItselfAndPlaysAgainFromTheStart) {
    // 2205 frames at 22 050 Hz last 0.1 s.
    const std::string path = temp.write("blip.wav", tone(2205));
    EXPECT_TRUE(player->play(path, 0, 100, false, 1));
    // The deadline turns a buffer that never stops into a failed check instead of an endless loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player->isPlaying(path) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(player->isPlaying(path));
    EXPECT_TRUE(player->play(path, 0, 100, false, 1));
    EXPECT_TRUE(player->isPlaying(path));
}

TEST_F(SoundDirectSoundTest, PauseAndResumeRestartOnlyWhatPlayed) {
    const std::string music = temp.write("loop.wav", tone(2205));
    const std::string quiet = temp.write("quiet.wav", tone(2205));
    player->play(music, 0, 100, true, 0);
    // Loaded but never started, so the resume must leave it silent.
    player->load(quiet);
    player->pauseAll();
    EXPECT_FALSE(player->isPlaying(music));
    player->resumeAll();
    EXPECT_TRUE(player->isPlaying(music));
    EXPECT_FALSE(player->isPlaying(quiet));
    // Still looping after the resume: it plays on past its 100 ms length.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(player->isPlaying(music));
}

// The named loop runs on undisturbed while the other buffer is dropped, after which
// setVolumeBalance answers false for the dropped name.
TEST_F(SoundDirectSoundTest, ReleaseAllExceptKeepsOnlyTheNamedBuffer) {
    const std::string kept = temp.write("kept.wav", tone(22050));
    const std::string other = temp.write("other.wav", tone(22050));
    player->play(kept, 0, 100, true, 1);
    player->play(other, 0, 100, true, 1);
    player->releaseAllExcept(kept);
    EXPECT_TRUE(player->isPlaying(kept));
    EXPECT_FALSE(player->contains(other));
    EXPECT_TRUE(player->setVolumeBalance(kept, 50, -50));
    EXPECT_FALSE(player->setVolumeBalance(other, 50, -50));
}

TEST_F(SoundDirectSoundTest, WithoutASoundDeviceNothingPlays) {
    // The fixture's own player has already started by now, so only the new one meets the failure.
    // TearDown switches it off again for the tests that follow.
    TAudioDevice::injectOpenFailure(true);
    TSoundDirectSound silent(mixer);
    EXPECT_FALSE(silent.init(nullptr));
    // The file itself is valid, which leaves the missing device as the reason for the refusal.
    EXPECT_FALSE(silent.play(temp.write("a.wav", tone(100)), 0, 100, false, 1));
    EXPECT_FALSE(silent.contains(temp.file("a.wav")));
}

}  // namespace
