/*
 * Writes small games to disk, as loose projects or packed archives, and checks how they are found,
 * loaded and started. project() and archive() put a game into dir, start() points h.game at it and
 * initialises it, and the tests then compare the recorded events by order and number. A build
 * callback adds the records a test needs. setGameFile has to succeed before initialize, and
 * initialize has to succeed before startGame or runStartAction is called or the game data is read.
 * Mounted files and directories live outside the fixture, so they are put back after each test.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/FileSecrets.h"
#include "schema/TableIndex.h"
#include "store/DataRefList.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The cast to int lets the result be compared with plain int literals without mixing signed and
// unsigned. The match is on the whole event text, arguments included.
int count(const TEvents& events, const std::string& event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

class GameStartTest : public ::testing::Test {
protected:
    // Both calls undo state the fixture does not own. A mount or base directory left behind would
    // change which file a later test opens.
    void TearDown() override {
        globalComposedFiles().FreeEntries();
        resetDirectories();
    }

    std::string project(const std::string& name, const TBuild& extra = nullptr) {
        return writeStartGame(dir, name, false, extra);
    }
    std::string archive(const std::string& name, const TBuild& extra = nullptr) {
        return writeStartGame(dir, name, true, extra);
    }
    // Sets the file and initialises; the start's events are kept in events.
    bool start(const std::string& file, const std::string& language = "") {
        // When the file is refused, initialize is not called and events keeps its earlier content.
        // When initialize fails, the events are still taken, so a test can look at what happened
        // up to the failure.
        if (!h.game->setGameFile(h.window, file, false)) return false;
        const bool started = h.game->initialize(language);
        events = h.take();
        return started;
    }
    TKorvantineAdventure& data() { return h.game->getGameData(); }

    TTempDir dir;
    TGameHarness h;
    TEvents events;
};

// The window must come first, since the loading frames are drawn into it. Equal counts of advance,
// draw and endScene show that the seven frames were completed, with no scene left open.
TEST_F(GameStartTest, AProjectOpensTheWindowAfterLoadingAndShowsSevenLoadingFrames) {
    ASSERT_TRUE(start(project("game.kvd")));
    EXPECT_EQ(events.front(), "createGameWindow 640x480");
    EXPECT_EQ(count(events, "loadingScreen advance"), 7);
    EXPECT_EQ(count(events, "loadingScreen draw"), 7);
    EXPECT_EQ(count(events, "endScene"), 7);
    EXPECT_FALSE(h.game->hasLoadingScreen());
    EXPECT_EQ(h.window.width, 640);
}

TEST_F(GameStartTest, APackedGameWithALoadingPictureShowsItWhileLoading) {
    const std::string file = archive("game.kvn", [](TKorvantineAdventure&, TGameBuilder& build) {
        TSpriteDef picture;
        picture.setPath(TFilePath("loading.png"));
        build.root().getLink(XmlId::GameLoading).setSprite(XmlId::LoadingSprite, picture);
    });
    ASSERT_TRUE(start(file));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "createGameWindow 640x480");
    EXPECT_EQ(events[1], "systemCursor off");
    EXPECT_EQ(events[2], "showWindow");
    EXPECT_EQ(events[3], "loadingScreen load loading.png 640x480");
    // The frames drawn while the data was read, then the two of the end of loading.
    EXPECT_GT(count(events, "loadingScreen advance"), 2);
    EXPECT_EQ(events.back(), "loadingScreen stopMusic");
    // One loading frame in its required order: the screen advances before the scene begins, and
    // drawing stays between beginScene and endScene. It is matched from index 4, directly after
    // the picture is loaded.
    const TEvents frame = {"loadingScreen advance", "beginScene", "loadingScreen draw", "endScene"};
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), events.begin() + 4));
}

// With no picture there is nothing to draw during reading, so the count is exactly the seven
// frames of the end of loading. Extra frames here would mean the reading phase had drawn.
TEST_F(GameStartTest, APackedGameWithoutALoadingPictureLoadsWithoutFramesThenShowsSeven) {
    ASSERT_TRUE(start(archive("game.kvn")));
    EXPECT_EQ(events.front(), "createGameWindow 640x480");
    EXPECT_EQ(count(events, "loadingScreen advance"), 7);
    EXPECT_EQ(h.game->getGamePath().getExtension(), ".kvn");
}

TEST_F(GameStartTest, AGameInsideTheProgramIsReadFromItsMembersWhateverTheProgramIsCalled) {
    // The program entry mounts its own file; here an archive stands in for it.
    ASSERT_TRUE(mountComposedFile(TFilePath(archive("game.kvn")), gameArchivePassword()));
    // start() cannot be used here, because it passes false and no program path. The file name is
    // empty, so the game comes from the mounted members, while the game path takes the program's
    // name, "player".
    ASSERT_TRUE(h.game->setGameFile(h.window, "", true, dir.file("player")));
    EXPECT_EQ(h.window.width, 640);
    EXPECT_TRUE(h.game->initialize(""));
    EXPECT_EQ(h.game->getGamePath().getName(), "player");
}

TEST_F(GameStartTest, AProgramFileCarryingAGameOpensAsPackedWhateverItsName) {
    // Called for its side effect: the member files game.dat and load.dat it leaves in dir are
    // packed again below, this time behind a program.
    archive("members.kvn");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the file is used as a prefix. The octal escape takes at most three digits, so the E after it
    // stays a letter.
    std::ofstream(dir.file("program"), std::ios::binary) << "\177ELF a program";
    TComposedFiles program;
    program.setPrefix(TFilePath(dir.file("program")));
    for (const char* member : {"game.dat", "load.dat"}) ASSERT_TRUE(program.AddFile(TFilePath(dir.file(member))));
    ASSERT_TRUE(program.Write(TFilePath(dir.file("adventure")), gameArchivePassword()));
    // With the loose members and the first archive gone, the start can succeed only by reading the
    // members carried inside "adventure".
    for (const char* member : {"game.dat", "load.dat", "members.kvn"}) std::filesystem::remove(dir.file(member));
    ASSERT_TRUE(start(dir.file("adventure")));
    EXPECT_EQ(events.front(), "createGameWindow 640x480");
    EXPECT_EQ(h.game->getGamePath().getName(), "adventure");
}

// The files are created out of order on purpose: b.kvd is written after c.kvd but must win by
// name. a.kvn sorts before both and is passed over because it is a packed game, not a project.
TEST_F(GameStartTest, AMissingBareNameOpensTheFirstProjectOfTheDirectory) {
    archive("a.kvn");
    project("c.kvd");
    project("b.kvd");
    setBaseDirectory(dir.path() + "/");
    // The capture has to exist before setGameFile, which is where the fallback is logged.
    TLogCapture log;
    ASSERT_TRUE(h.game->setGameFile(h.window, "missing", false));
    EXPECT_EQ(h.game->getGamePath().getNameWithExtension(), "b.kvd");
    EXPECT_TRUE(log.contains("opening b.kvd"));
}

TEST_F(GameStartTest, NoGameFileFailsTheSetting) {
    setBaseDirectory(dir.path() + "/");
    EXPECT_FALSE(h.game->setGameFile(h.window, "missing", false));
}

// A name that differs only in case, such as "deutsch", counts as unknown and gives the default
// English, just like an empty or unlisted name.
TEST_F(GameStartTest, TheLanguageIsChosenByExactName) {
    const TBuild languages = [](TKorvantineAdventure&, TGameBuilder& build) {
        build.language("English");
        build.addLanguage("Deutsch");
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "English"}, {"Deutsch", "Deutsch"}, {"deutsch", "English"}, {"Klingon", "English"}};
    const std::string file = project("game.kvd", languages);
    for (const auto& [asked, chosen] : cases) {
        // The language is settled during initialize, so each case starts a new game from the same
        // project file instead of reusing one that has already chosen.
        TGameHarness fresh;
        ASSERT_TRUE(fresh.game->setGameFile(fresh.window, file, false));
        ASSERT_TRUE(fresh.game->initialize(asked));
        TKorvantineAdventure& game = fresh.game->getGameData();
        EXPECT_EQ(fresh.game->getEngine().language(), recordNamed(game, TableIndex::Languages, chosen).getId())
            << asked;
    }
}

// The position and angle come from the start: a stored direction of -1 is turned into 270 before
// the person is placed. Counts of 1 also rule out placing or selecting Hero twice.
TEST_F(GameStartTest, PersonsStartAtTheirObjectAndADirectionOfMinusOneFacesDown) {
    ASSERT_TRUE(start(project("game.kvd")));
    EXPECT_EQ(count(events, "place Hero (300,400) 270"), 1);
    EXPECT_EQ(count(events, "current Hero"), 1);
    ASSERT_NE(h.game->getCurrentPerson(), nullptr);
    EXPECT_EQ(h.game->currentPerson().getName(), "Hero");
}

// The flag is worked out from the parts of the action while loading. NextTextPage is the second
// part of 'Y', so the whole list has to be searched, not just its first part.
TEST_F(GameStartTest, AKeyActionWithNextTextPageIsAlwaysActive) {
    ASSERT_TRUE(start(project("game.kvd", [](TKorvantineAdventure&, TGameBuilder& build) {
        TDataRef root = build.root();
        TDataRef plain = build.addAction(root, XmlId::GameActions, 'X');
        build.addActionPart(plain, Cmd::SetValue);
        TDataRef paging = build.addAction(root, XmlId::GameActions, 'Y');
        build.addActionPart(paging, Cmd::SetValue);
        build.addActionPart(paging, Cmd::NextTextPage);
    })));
    const std::vector<TKeyAction>& keys = h.game->getKeyActions().entries();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keyCode, 'X');
    EXPECT_FALSE(keys[0].alwaysActive);
    EXPECT_EQ(keys[1].keyCode, 'Y');
    EXPECT_TRUE(keys[1].alwaysActive);
}

TEST_F(GameStartTest, WithoutIntroTheFirstScreenIsStillEntered) {
    ASSERT_TRUE(start(project("game.kvd", [this](TKorvantineAdventure&, TGameBuilder& build) {
        build.root().setPath(XmlId::GameIntro, TFilePath(dir.write("intro.avi", "x")));
    })));
    // Skipping the intro must still leave the game ready for enterFirstScreen. The take() below
    // also empties the record, so the later count of 1 belongs to the second startGame alone.
    EXPECT_TRUE(h.game->startGame(false));
    h.game->enterFirstScreen();
    EXPECT_EQ(h.game->getScreenView().getScreen().getName(), "S1");
    EXPECT_EQ(count(h.take(), "movie intro.avi clear"), 0);
    EXPECT_TRUE(h.game->startGame(true));
    EXPECT_EQ(count(h.take(), "movie intro.avi clear"), 1);
}

TEST_F(GameStartTest, FailuresShowTheirBoxes) {
    h.platform.windowWorks = false;
    EXPECT_FALSE(start(project("game.kvd")));
    EXPECT_EQ(h.platform.boxes, (std::vector<std::string>{"Could not initialize graphics!|Error|16"}));
    TGameHarness broken;
    const std::string file = dir.write("broken.kvd", "not a game");
    // Setting the file succeeds even though its content is no game; the content is judged in
    // initialize, which reports the failure with the full path in the box.
    ASSERT_TRUE(broken.game->setGameFile(broken.window, file, false));
    EXPECT_FALSE(broken.game->initialize(""));
    EXPECT_EQ(broken.platform.boxes, (std::vector<std::string>{"Error loading game " + file + "|error|0"}));
}

TEST_F(GameStartTest, AStartActionRunsBeforeTheFirstTickAndIsQueuedOnlyWhenItWaits) {
    const auto startAction = [](int waitMs) {
        // waitMs is captured by value because the returned callback outlives the call that made
        // it. With 0 no Wait part is added, so one builder serves both cases.
        return [waitMs](TKorvantineAdventure& game, TGameBuilder& build) {
            TDataRef screen = recordNamed(game, TableIndex::Screens, "S1");
            TDataRef value = build.addValue(screen, XmlId::ScreenValues, 0);
            value.setName("V");
            TDataRef root = build.root();
            TDataRef action = build.addAction(root, XmlId::GameStartAction, -1);
            TDataRef set = build.addActionPart(action, Cmd::SetValue);
            // The part comes with an object of its own at this link. It is deleted before the link
            // is pointed at V, which belongs to the screen.
            set.getLink(XmlId::ActionPartLink).deleteObject();
            set.setLink(XmlId::ActionPartLink, value);
            set.setInt(XmlId::ActionPartAltInt, 1);
            if (waitMs > 0) build.addActionPart(action, Cmd::Wait).setInt(XmlId::ActionPartInt, waitMs);
        };
    };
    ASSERT_TRUE(start(project("plain.kvd", startAction(0))));
    // No tick happens in between, so V going from 0 to 1 shows that the parts ran inside this
    // call. The empty queue shows that a finished action is not left to run again.
    h.game->runStartAction();
    EXPECT_EQ(recordNamed(data(), TableIndex::Values, "V").getInt(XmlId::ValueInt), 1);
    EXPECT_TRUE(h.game->getEngine().actions().queued().empty());

    TGameHarness waiting;
    ASSERT_TRUE(waiting.game->setGameFile(waiting.window, project("waits.kvd", startAction(100)), false));
    ASSERT_TRUE(waiting.game->initialize(""));
    waiting.game->runStartAction();
    EXPECT_EQ(recordNamed(waiting.game->getGameData(), TableIndex::Values, "V").getInt(XmlId::ValueInt), 1);
    // SetValue has already run, and the action stays queued because of its 100 ms Wait, to be
    // continued by later ticks.
    EXPECT_EQ(waiting.game->getEngine().actions().queued().size(), 1u);
}

}  // namespace
