/*
 * Checks the manager together with its real players, where the other manager tests use recording
 * ones. Files made by sox or written as bytes go in through play or playMusic, and the results are
 * read from isPlaying, the log and the ids the graph posts. Sounds last 0.15 s, so a test can wait
 * for a real end.
 */
#include <chrono>
#include <thread>

#include "media/RecordingEventPoster.h"
#include "media/SoundFixtures.h"
#include "media/SoundManager.h"
#include "media/SoundPlayerFixture.h"
#include "support/LogCapture.h"

namespace {

// The manager with its real players, on SDL's dummy driver.
class SoundManagerPlaybackTest : public SoundPlayerFixture {
protected:
    void SetUp() override {
        SoundPlayerFixture::SetUp();
        manager = std::make_unique<TSoundManager>();
        ASSERT_TRUE(manager->init(&poster));
    }
    void TearDown() override {
        manager.reset();
        SoundPlayerFixture::TearDown();
    }
    // Writes a 16-bit PCM source first and converts it in a second step, so the options given here
    // apply to the output file alone. Returns an empty string if either step fails.
    std::string made(const std::string& name, const std::string& soxOutputOptions = "") {
        const std::string path = temp.file(name);
        const bool ok = runQuietly("sox -n -r 22050 -c 1 -b 16 " + temp.file("src.wav") + " synth 0.15 sine 500") &&
                        runQuietly("sox " + temp.file("src.wav") + " " + soxOutputOptions + " " + path);
        return ok ? path : "";
    }

    TRecordingEventPoster poster;
    std::unique_ptr<TSoundManager> manager;
};

// The name sends the file to the buffer player first, which refuses it without a word. The graph
// player then tries it and fails as well, and the single log line is its own.
TEST_F(SoundManagerPlaybackTest, DamagedSoundGivesALogLineAndNoSound) {
    const std::string path = temp.write("broken.wav", "RIFF\x10\0\0\0WAVEfmt garbage that is no sound");
    TLogCapture log;
    EXPECT_FALSE(manager->play(path, 0, 100, false, 1));
    EXPECT_FALSE(manager->isPlaying(path));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"DirectShow: The media type of this file is not recognized"});
}

TEST_F(SoundManagerPlaybackTest, WavThatTheBufferRefusesPlaysThroughTheGraph) {
    const std::string adpcm = made("adpcm.wav", "-e ima-adpcm");
    ASSERT_FALSE(adpcm.empty());
    EXPECT_TRUE(manager->play(adpcm, 0, 100, false, 1));
    EXPECT_TRUE(manager->isPlaying(adpcm));
    // Only the graph player posts ids, so a post shows that the sound went through it in spite of
    // its .wav name.
    EXPECT_EQ(poster.waitFor(1), std::vector<int32_t>{1});
}

TEST_F(SoundManagerPlaybackTest, SpeechCountsAsPlayingUntilItsGraphEventIsHandled) {
    const std::string speech = made("speech.ogg");
    ASSERT_TRUE(manager->play(speech, 0, 100, false, 1));
    const std::vector<int32_t> ids = poster.waitFor(1);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_TRUE(manager->isPlaying(speech));
    // Playback has ended by now, but an event with another id must not end the sound.
    manager->onGraphEvent(0);
    EXPECT_TRUE(manager->isPlaying(speech)) << "id 0 (a movie's events) matches no sound";
    manager->onGraphEvent(ids[0]);
    EXPECT_FALSE(manager->isPlaying(speech));
}

TEST_F(SoundManagerPlaybackTest, MusicContinuesAfterAMoviesPause) {
    const std::string music = made("music.wav");
    ASSERT_TRUE(manager->playMusic(music, 0, 80, 100));
    manager->pauseAll();
    EXPECT_FALSE(manager->isPlaying(music));
    manager->resumeAll();
    EXPECT_TRUE(manager->isPlaying(music));
    // 300 ms is twice the length of the music, so it can only still be playing if the resume kept
    // the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(manager->isPlaying(music)) << "it loops on past its length";
}

}  // namespace
