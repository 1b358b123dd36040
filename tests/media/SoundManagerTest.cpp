/*
 * Checks which player the manager asks, in which order and with which arguments, without making
 * any sound. A recording factory gives the manager two recording players that write to one list,
 * labelled "show" for the graph player and "sound" for the WAV player. A test scripts their
 * answers, calls the manager and compares the list. Since isPlaying and contains leave no line, an
 * expected list shows only the requests that act.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/RecordingSoundPlayer.h"
#include "media/SoundManager.h"
#include "media/SoundPlayerFactory.h"

namespace {

using TCalls = std::vector<std::string>;

// Hands ownership of the players to the manager but keeps plain pointers to them, so that tests
// can script their answers. The pointers are null until the manager has asked for the players, and
// must not be used once it has released them.
class TRecordingPlayers : public TSoundPlayerFactory {
public:
    explicit TRecordingPlayers(TCalls& calls) : calls_(calls) {}
    std::unique_ptr<TSoundPlayer> makeDirectShow() override { return make("show", directShow); }
    std::unique_ptr<TSoundPlayer> makeDirectSound() override {
        auto player = make("sound", directSound);
        // Must follow make, which sets directSound. It still takes effect in time, because the
        // answer is read only when init is called on the player later.
        directSound->initResult = soundDeviceWorks;
        return player;
    }

    bool soundDeviceWorks = true;

    TRecordingSoundPlayer* directShow = nullptr;
    TRecordingSoundPlayer* directSound = nullptr;

private:
    std::unique_ptr<TSoundPlayer> make(const std::string& label, TRecordingSoundPlayer*& made) {
        auto player = std::make_unique<TRecordingSoundPlayer>(calls_, label);
        made = player.get();
        return player;
    }
    TCalls& calls_;
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        auto players = std::make_unique<TRecordingPlayers>(calls);
        // Taken before the move below, which leaves the local pointer empty.
        factory = players.get();
        manager = std::make_unique<TSoundManager>(std::move(players));
        EXPECT_TRUE(manager->init(nullptr));
        // Drops the two init lines, so each test starts with an empty list.
        calls.clear();
    }
    TRecordingSoundPlayer& show() { return *factory->directShow; }
    TRecordingSoundPlayer& sound() { return *factory->directSound; }

    // Declared before the manager, so it is destroyed after it. The players the manager owns hold
    // a reference to this list.
    TCalls calls;
    TRecordingPlayers* factory;
    std::unique_ptr<TSoundManager> manager;
};

TEST_F(SoundManagerTest, InitStartsTheGraphPlayerFirstAndAnswersTheWavPlayersStart) {
    TCalls made;
    auto players = std::make_unique<TRecordingPlayers>(made);
    players->soundDeviceWorks = false;
    TSoundManager silent(std::move(players));
    // The graph player starts successfully, yet the answer is false: it follows the WAV player,
    // and both are started either way.
    EXPECT_FALSE(silent.init(nullptr));
    EXPECT_EQ(made, (TCalls{"show: init", "sound: init"}));
}

// The dot in ".wav" is the first character, so it counts as no extension. The players aren't asked
// at all.
TEST_F(SoundManagerTest, NamesWithoutADotAfterTheFirstCharacterPlayNothing) {
    for (const std::string name : {".wav", "music", ""}) {
        EXPECT_FALSE(manager->play(name, 0, 100, false, 1)) << name;
        EXPECT_FALSE(manager->playMusic(name, 0, 100, 100)) << name;
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(SoundManagerTest, RoutesByACaseSensitiveWavSubstring) {
    struct TCase {
        std::string name;
        bool wavAnswer;
        TCalls expected;
    };
    // "a.WAV" doesn't match ".wav" and goes straight to the graph player, while "song.wav.mp3"
    // does match and is offered to the WAV player first. There the scripted refusal makes the
    // graph player the second choice, and its success is the answer.
    const std::vector<TCase> cases = {
        {"a.WAV", true, {"show: play a.WAV 5 60 0 1"}},
        {"a.wav", true, {"sound: play a.wav 5 60 0 1"}},
        {"song.wav.mp3", false, {"sound: play song.wav.mp3 5 60 0 1", "show: play song.wav.mp3 5 60 0 1"}},
        {"speech.ogg", true, {"show: play speech.ogg 5 60 0 1"}},
    };
    for (const TCase& c : cases) {
        calls.clear();
        sound().playResult = c.wavAnswer;
        EXPECT_TRUE(manager->play(c.name, 5, 60, false, 1));
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

// A sound that is already running is not started again. play takes balance -20 and then volume 70,
// but the player's call takes them the other way round, so the line reads "70 -20". The new loop
// and mode arguments go unused.
TEST_F(SoundManagerTest, PlayingASoundThatPlaysOnlySetsVolumeBeforeBalance) {
    show().playing.insert("m.ogg");
    show().held.insert("m.ogg");
    EXPECT_TRUE(manager->play("m.ogg", -20, 70, true, 1));
    EXPECT_EQ(calls, (TCalls{"show: volume m.ogg 70 -20"}));

    calls.clear();
    sound().playing.insert("s.wav");
    sound().held.insert("s.wav");
    EXPECT_TRUE(manager->play("s.wav", 30, 40, false, 1));
    EXPECT_EQ(calls, (TCalls{"sound: volume s.wav 40 30"}));
}

// By its name step.wav belongs to the WAV player, but with mode 2 and the graph player holding it,
// only the graph player is asked. The manager answers true although that player returned false.
TEST_F(SoundManagerTest, WalkingSoundHeldByTheGraphPlayerGoesThereWhateverItAnswers) {
    show().held.insert("step.wav");
    show().playResult = false;
    EXPECT_TRUE(manager->play("step.wav", 0, 100, false, 2));
    EXPECT_EQ(calls, (TCalls{"show: play step.wav 0 100 0 2"}));
}

TEST_F(SoundManagerTest, LockRefusesPlayAndMusicButNotTheOtherRequests) {
    EXPECT_TRUE(manager->playMusic("load.ogg", 0, 80, 100));
    // The recording player doesn't mark a sound as playing on play, so the test does it.
    show().playing.insert("load.ogg");
    manager->setLocked(1);
    calls.clear();
    EXPECT_FALSE(manager->playMusic("other.ogg", 0, 80, 100));
    EXPECT_FALSE(manager->play("click.wav", 0, 80, false, 1));
    // The refusal comes before the current music is stopped or its name replaced, so no stop line
    // appears either.
    EXPECT_EQ(manager->musicName(), "load.ogg");
    EXPECT_TRUE(calls.empty());

    manager->preload({TFilePath("/g/a.wav")});
    manager->stop("x.ogg");
    manager->setVolume("x.ogg", 10, 0);
    EXPECT_EQ(calls, (TCalls{"sound: load /g/a.wav", "show: stop x.ogg", "show: volume x.ogg 10 0"}));
}

TEST_F(SoundManagerTest, SameMusicAgainRunsOnAndStoresTheNewLevels) {
    EXPECT_TRUE(manager->playMusic("theme.ogg", 10, 45, 90));
    // Music is played with loop 1 and mode 0. The last argument, 90, is the base volume: the
    // manager stores it and doesn't pass it to the player.
    EXPECT_EQ(calls, (TCalls{"show: play theme.ogg 10 45 1 0"}));
    show().playing.insert("theme.ogg");
    show().held.insert("theme.ogg");
    calls.clear();
    // Asking for the running music again only adjusts it: 20 and -30 go to the player, while 40
    // replaces the stored base volume.
    EXPECT_TRUE(manager->playMusic("theme.ogg", -30, 20, 40));
    EXPECT_EQ(calls, (TCalls{"show: volume theme.ogg 20 -30"}));
    EXPECT_EQ(manager->musicBaseVolume(), 40);
    EXPECT_EQ(manager->musicBalance(), -30);
}

TEST_F(SoundManagerTest, OtherMusicStopsTheCurrentOneAndAnEmptyNameOnlyStops) {
    manager->playMusic("a.ogg", 0, 50, 50);
    calls.clear();
    EXPECT_TRUE(manager->playMusic("b.wav", 0, 50, 60));
    EXPECT_EQ(calls, (TCalls{"show: stop a.ogg", "sound: play b.wav 0 50 1 0"}));
    calls.clear();
    EXPECT_FALSE(manager->playMusic("", 0, 50, 50));
    // For a .wav name the stop goes to both players, even though the first answered true, because
    // the graph player may be the one that holds it. The name a.ogg above went to the graph player
    // alone.
    EXPECT_EQ(calls, (TCalls{"sound: stop b.wav", "show: stop b.wav"}));
    EXPECT_EQ(manager->musicName(), "");
}

// Name and base volume are stored even when no player could start the music.
TEST_F(SoundManagerTest, FailedMusicIsStillRemembered) {
    show().playResult = false;
    EXPECT_FALSE(manager->playMusic("gone.mp3", 20, 50, 70));
    EXPECT_EQ(manager->musicName(), "gone.mp3");
    EXPECT_EQ(manager->musicBaseVolume(), 70);
}

TEST_F(SoundManagerTest, StopAllExceptKeepsTheNameOrTheMusic) {
    manager->playMusic("m.ogg", 0, 50, 50);
    calls.clear();
    manager->stopAllExcept("", false);
    // With the flag set, the current music is kept and the given name is ignored, so m.ogg is
    // passed on and not x.wav.
    manager->stopAllExcept("x.wav", true);
    EXPECT_EQ(calls, (TCalls{"show: releaseAllExcept ", "sound: releaseAllExcept ", "show: releaseAllExcept m.ogg",
                             "sound: releaseAllExcept m.ogg"}));
}

TEST_F(SoundManagerTest, IsPlayingAndSetVolumeTryTheWavPlayerFirstForWavNames) {
    sound().held.insert("a.wav");
    show().playing.insert("b.wav");
    // The WAV player doesn't know b.wav as playing, so the answer comes from the graph player. For
    // b.ogg nobody is playing it.
    EXPECT_TRUE(manager->isPlaying("b.wav"));
    EXPECT_FALSE(manager->isPlaying("b.ogg"));
    manager->setVolume("a.wav", 30, 40);
    // The WAV player holds a.wav, so the request above ends there. It doesn't hold c.wav and
    // answers false, so the graph player is asked too.
    manager->setVolume("c.wav", 30, 40);
    EXPECT_EQ(calls, (TCalls{"sound: volume a.wav 30 40", "sound: volume c.wav 30 40", "show: volume c.wav 30 40"}));
}

// A refused load falls through to the graph player, file by file, and the .mp3 goes there
// directly.
TEST_F(SoundManagerTest, PreloadTakesTheGraphPlayerWhenTheWavPlayerRefuses) {
    sound().loadResult = false;
    manager->preload({TFilePath("/g/a.wav"), TFilePath("/g/b.mp3")});
    EXPECT_EQ(calls, (TCalls{"sound: load /g/a.wav", "show: load /g/a.wav", "show: load /g/b.mp3"}));
}

TEST_F(SoundManagerTest, PauseResumeAndGraphEventsReachThePlayersInOrder) {
    manager->pauseAll();
    manager->resumeAll();
    manager->onGraphEvent(0);
    manager->onGraphEvent(3);
    // Pause and resume reach the WAV player first, the reverse of the order for init and
    // releaseAllExcept. Graph events go to the graph player alone, id 0 included.
    EXPECT_EQ(calls, (TCalls{"sound: pauseAll", "show: pauseAll", "sound: resumeAll", "show: resumeAll",
                             "show: events 0", "show: events 3"}));
}

TEST_F(SoundManagerTest, ReleasedPlayersAreNoLongerAsked) {
    // From here on show() and sound() must not be used, as the players belonged to the manager.
    // The calls below must cope with having no player, and those that answer must say false.
    manager->releasePlayers();
    EXPECT_FALSE(manager->play("a.wav", 0, 100, false, 1));
    manager->stop("a.wav");
    manager->pauseAll();
    manager->onGraphEvent(1);
    EXPECT_FALSE(manager->isPlaying("a.wav"));
}

}  // namespace
