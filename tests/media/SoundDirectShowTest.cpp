/*
 * Runs the graph player on real encoded files, on an open device that plays in real time. When a
 * sound reaches its end the graph posts the sound's id to the poster, and nothing changes until
 * the test passes that id to handleEvents, which then stops or restarts the sound. The tests
 * therefore wait for posts instead of sleeping, and can look at the state between an end and its
 * handling.
 */
#include <chrono>
#include <thread>

#include "media/RecordingEventPoster.h"
#include "media/SoundDirectShow.h"
#include "media/SoundFixtures.h"
#include "media/SoundPlayerFixture.h"
#include "support/LogCapture.h"

namespace {

class SoundDirectShowTest : public SoundPlayerFixture {
protected:
    // The device is opened here, before the player exists, and the poster is handed over in init
    // so that ends of sounds reach the test.
    void SetUp() override {
        SoundPlayerFixture::SetUp();
        ASSERT_EQ(device.open(), 0);
        player = std::make_unique<TSoundDirectShow>(mixer);
        EXPECT_TRUE(player->init(&poster));
    }
    // The player goes first, while the device is still open and before the base class deletes the
    // temporary files.
    void TearDown() override {
        player.reset();
        device.close();
        SoundPlayerFixture::TearDown();
    }
    // A 0.15 s tone in the format of the name's extension, made by sox or ffmpeg.
    std::string sound(const std::string& name) {
        // The tone is first written as source.wav and then converted, so the name asked for must
        // not be source.wav. If either tool fails the result is an empty string.
        const std::string wav = temp.file("source.wav");
        const std::string made = temp.file(name);
        const bool ok = runQuietly("sox -n -r 44100 -c 1 -b 16 " + wav + " synth 0.15 sine 300") &&
                        runQuietly("ffmpeg -y -i " + wav + " " + made);
        return ok ? made : "";
    }
    // Waits for the graph's post, then hands it over as the window procedure does.
    void handleNextEvent(size_t count) {
        // The count is the total of posts since the test began, not the number of new ones, so a
        // second end is awaited with 2. The last id in the list is the newest.
        const std::vector<int32_t> ids = poster.waitFor(count);
        ASSERT_EQ(ids.size(), count);
        EXPECT_TRUE(player->handleEvents(ids.back()));
    }

    TAudioDevice device{mixer};
    TRecordingEventPoster poster;
    std::unique_ptr<TSoundDirectShow> player;
};

// A name this short is refused before any graph is built: nothing is held afterwards and no line
// is logged.
TEST_F(SoundDirectShowTest, OneCharacterNameLoadsNothing) {
    TLogCapture log;
    EXPECT_FALSE(player->load("a"));
    EXPECT_FALSE(player->play("a", 0, 100, false, 1));
    EXPECT_FALSE(player->contains("a"));
    EXPECT_EQ(log.text(), "");
}

TEST_F(SoundDirectShowTest, EndedSoundRunsUntilItsEventIsHandledAndPlaysAgainFromTheStart) {
    const std::string speech = sound("speech.mp3");
    ASSERT_TRUE(player->play(speech, 0, 100, false, 1));
    const std::vector<int32_t> ids = poster.waitFor(1);
    ASSERT_EQ(ids, std::vector<int32_t>{1});
    EXPECT_TRUE(player->isPlaying(speech)) << "a graph stays running until its end is handled";
    EXPECT_TRUE(player->handleEvents(1));
    EXPECT_FALSE(player->isPlaying(speech));
    EXPECT_TRUE(player->play(speech, 0, 100, false, 1));
    EXPECT_TRUE(player->isPlaying(speech));
    handleNextEvent(2);
    EXPECT_FALSE(player->isPlaying(speech));
    // No sound has id 9, so the event is not taken.
    EXPECT_FALSE(player->handleEvents(9));
}

TEST_F(SoundDirectShowTest, LoopingSoundRestartsUnlessItWasStopped) {
    const std::string music = sound("music.ogg");
    ASSERT_TRUE(player->play(music, 0, 100, true, 0));
    handleNextEvent(1);
    EXPECT_TRUE(player->isPlaying(music));
    // Lets the restarted sound reach its end before the stop, so a second post is already waiting
    // when stop is called. Handling that late event must not start the loop again.
    poster.waitFor(2);
    EXPECT_TRUE(player->stop(music));
    EXPECT_TRUE(player->handleEvents(1));
    EXPECT_FALSE(player->isPlaying(music));
    EXPECT_TRUE(player->play(music, 0, 100, true, 0));
    // Two ends were posted before this play, so the end of the new run is the third post.
    handleNextEvent(3);
    EXPECT_TRUE(player->isPlaying(music)) << "play clears the stop";
}

// The first play fails and logs, but the graph stays held under its name. The second play finds it
// there and succeeds, and as there is nothing to hear its end is posted at once; that is the first
// post, so the failed play posted none.
TEST_F(SoundDirectShowTest, FileWithoutAudioIsLoggedKeptAndCompletesAtOnce) {
    const std::string video = temp.file("clip.avi");
    ASSERT_TRUE(runQuietly("ffmpeg -y -f lavfi -i testsrc=duration=0.2:size=32x32:rate=10 -c:v mpeg4 " + video));
    TLogCapture log;
    EXPECT_FALSE(player->play(video, 0, 100, false, 1));
    EXPECT_EQ(log.text(), "DirectShow: No combination of filters could be found to render the stream\n");
    EXPECT_TRUE(player->contains(video));
    EXPECT_TRUE(player->play(video, 0, 100, false, 1));
    handleNextEvent(1);
    EXPECT_FALSE(player->isPlaying(video));
}

TEST_F(SoundDirectShowTest, PauseAndResumeRunExactlyTheGraphsThatRan) {
    const std::string a = sound("a.flac");
    const std::string b = sound("b.ogg");
    const std::string c = sound("c.wav");
    ASSERT_TRUE(player->play(a, 0, 100, true, 0));
    // This one-shot may reach its end during the test, but as its event is never handled it still
    // counts as playing, so the checks don't depend on timing.
    ASSERT_TRUE(player->play(b, 0, 100, false, 1));
    ASSERT_TRUE(player->load(c));
    player->pauseAll();
    for (const std::string& name : {a, b, c}) EXPECT_FALSE(player->isPlaying(name)) << name;
    player->resumeAll();
    EXPECT_TRUE(player->isPlaying(a));
    EXPECT_TRUE(player->isPlaying(b));
    EXPECT_FALSE(player->isPlaying(c));
}

TEST_F(SoundDirectShowTest, ReleaseAllExceptLeavesTheKeptGraphPlaying) {
    const std::string kept = sound("kept.ogg");
    const std::string other = sound("other.ogg");
    ASSERT_TRUE(player->play(kept, 0, 100, true, 0));
    ASSERT_TRUE(player->play(other, 0, 100, true, 1));
    player->releaseAllExcept(kept);
    EXPECT_TRUE(player->isPlaying(kept));
    EXPECT_FALSE(player->contains(other));
    // A name that matches no held sound keeps nothing, so the graph spared above goes too.
    player->releaseAllExcept("no such name");
    EXPECT_FALSE(player->contains(kept));
}

TEST_F(SoundDirectShowTest, ArchiveMemberIsExportedOnceAcrossScreens) {
    const std::string bytes = readWholeFile(sound("theme.ogg"));
    // With the loose file gone, the sound can only come from the archive.
    std::filesystem::remove(temp.file("theme.ogg"));
    mountArchive({{"music/theme.ogg", bytes}});
    TLogCapture log;
    ASSERT_TRUE(player->load(temp.file("music/theme.ogg")));
    // The empty name releases the loaded graph, so the play below has to load the member a second
    // time. One export line and one temporary file show that it reuses the file from the first
    // load.
    player->releaseAllExcept("");
    ASSERT_TRUE(player->play(temp.file("music/theme.ogg"), 0, 100, false, 0));
    size_t exports = 0;
    for (const std::string& line : log.lines()) exports += line.rfind("TFile::ExportFile: ", 0) == 0;
    EXPECT_EQ(exports, 1u);
    EXPECT_EQ(temporaryFiles(), 1u);
}

}  // namespace
