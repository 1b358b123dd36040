/*
 * Drives TLauncherModel the way its dialog would, with a host that records message boxes,
 * descriptions and end codes instead of showing them. The fixture's helpers fill a games folder
 * with archives, projects and programs; opened() then builds a model and lets it search that
 * folder, so the files must exist before it is called. A test changes controls() or selects a
 * game, calls play, info or exit, and reads the outcome from the host and the getters. The base
 * directory and the composed files are global and are reset after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/FilePath.h"
#include "fixtures/LanguageGame.h"
#include "shell/Launcher.h"
#include "shell/LauncherModel.h"
#include "shell/SortedNames.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

// Ends with the separator that the recording host puts between caption and text, so a test only
// has to append the text.
const std::string kCaption = "Readyport Information: ";

// Records what the launcher asks of its window.
class TRecordingDialogHost : public TDialogHost {
public:
    void messageBox(const std::string& text, const std::string& caption) override {
        boxes.push_back(caption + ": " + text);
    }
    void showDescription(const Lines& lines) override { descriptions.push_back(lines); }
    void end(int code) override { ends.push_back(code); }

    // Requests are kept in order and never dropped by the host, so an empty list proves that
    // nothing was asked for.
    Lines boxes;
    std::vector<Lines> descriptions;
    std::vector<int> ends;
};

class LauncherModelTest : public ::testing::Test {
protected:
    LauncherModelTest() : work_(dir_.file("work")), games_(dir_.file("games")) {
        std::filesystem::create_directories(work_);
        std::filesystem::create_directories(games_);
        setBaseDirectory(games_ + "/");
    }
    ~LauncherModelTest() override {
        // An archive that the model mounted would otherwise still answer lookups in the next test.
        globalComposedFiles().FreeEntries();
        resetDirectories();
    }

    // Returns void because ASSERT_TRUE needs it. A failure leaves this helper only; the calling
    // test runs on.
    void game(const std::string& name, const Lines& languages, const std::string& about = "") const {
        ASSERT_TRUE(writeLanguageGame(games_ + "/" + name, work_, languages, about)) << name;
    }
    // The default bytes are no game, which is enough for tests that need just a name in the list.
    void file(const std::string& name, const std::string& bytes = "bytes") const {
        std::filesystem::create_directories(std::filesystem::path(games_ + "/" + name).parent_path());
        std::ofstream(games_ + "/" + name, std::ios::binary) << bytes;
    }
    // Each call replaces the model of the call before, so references to the old one or to its
    // controls are dead afterwards. Tests that need fresh settings for each row rely on this.
    TLauncherModel& opened(TRendererMode rendererMode = TRendererMode::kOpenGl, bool fullScreen = true,
                           bool playIntro = true) {
        launcher_ = std::make_unique<TLauncherModel>(host_, rendererMode, fullScreen, playIntro);
        launcher_->open(games_);
        return *launcher_;
    }
    // Looks the name up in the list that the dialog would show, so tests need not know the sorted
    // positions. opened() must have run.
    void select(const std::string& name) {
        const Lines& games = launcher_->controls().games;
        const auto at = std::find(games.begin(), games.end(), name);
        ASSERT_NE(at, games.end()) << name;
        launcher_->selectGame(static_cast<int>(at - games.begin()));
    }

    // work_ and games_ are built from dir_, and launcher_ is given host_, so this order keeps each
    // alive for as long as it is used.
    TTempDir dir_;
    const std::string work_;
    const std::string games_;
    TRecordingDialogHost host_;
    std::unique_ptr<TLauncherModel> launcher_;
};

TEST_F(LauncherModelTest, ListsTheGamesDownToThreeLevelsSortedWithTheFirstSelected) {
    // The two runnable kinds get the execute permission once they are written; kFile and kElf hold
    // similar bytes without it.
    enum TEntry { kArchive, kFile, kRunnableFile, kProgram, kRunnableElf, kElf, kFifo, kFolder, kLoop, kSelfLink };
    // Three folders below the root is the limit: sub/x/y/d.kvd is found, sub/x/y/z/too-deep.kvd is
    // not. Endings must match in case, so upper.KVN is left out. A project is listed by its ending
    // alone, for the bytes in A.kvd are no project at all.
    const struct {
        TEntry entry;
        std::string name;
        bool listed;
    } rows[] = {
        {kArchive, "b.kvn", true},
        {kFile, "A.kvd", true},
        {kArchive, "sub/c.kvn", true},
        {kFile, "sub/x/y/d.kvd", true},
        {kFile, "sub/x/y/z/too-deep.kvd", false},
        {kFile, "upper.KVN", false},
        {kFile, "notes.txt", false},
        {kRunnableFile, "script", false},
        {kFile, "plain.exe", false},
        {kProgram, "sub/program.exe", true},
        {kRunnableElf, "sub/x/y/player", true},
        {kRunnableElf, "sub/x/y/z/deep-player", false},
        // A program file that may not be run is not opened.
        {kElf, "player-copy", false},
        {kFifo, "pipe.kvn", false},
        {kFifo, "pipe", false},
        {kFolder, "folder.kvn", false},
        {kLoop, "sub/loop", false},
        {kSelfLink, "self.kvn", false},
    };
    // The octal escape takes three digits at most, so the E after it stays a letter. In a hex
    // escape the E would be read as one more digit.
    const std::string elf = "\177ELF a program without a game";
    const auto runnable = std::filesystem::perms::owner_all;
    for (const auto& row : rows) {
        const std::string path = games_ + "/" + row.name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        bool made = true;
        switch (row.entry) {
            case kArchive:
                game(row.name, {"English"});
                break;
            case kFile:
            case kRunnableFile:
                // The bytes begin like a Windows program, so plain.exe must be turned down for the
                // lack of a game in it and not for its first bytes.
                file(row.name, "MZ no game here");
                break;
            case kProgram:
                made = writeProgramWithGame(path, work_, {"English"});
                break;
            case kRunnableElf:
            case kElf:
                made = writeProgramWithGame(path, work_, {"English"}, elf);
                break;
            case kFifo:
                // Opening a pipe for reading waits until someone writes to it, so a search that
                // opened one would hang here.
                made = ::mkfifo(path.c_str(), 0777) == 0;
                break;
            case kFolder:
                made = std::filesystem::create_directories(path);
                break;
            case kLoop:
                // The target is resolved from the link's own folder, so sub/loop leads back to the
                // games folder. A search that followed it would find the same games again under
                // names such as sub/loop/b.kvn.
                std::filesystem::create_directory_symlink("..", path);
                break;
            case kSelfLink:
                // A link to itself can never be resolved; the search has to pass over that error
                // and go on.
                std::filesystem::create_symlink("self.kvn", path);
                break;
        }
        ASSERT_TRUE(made) << row.name;
        if (row.entry == kRunnableFile || row.entry == kRunnableElf)
            std::filesystem::permissions(path, runnable);
    }

    TLauncherModel& launcher = opened();

    Lines listed;
    // Collects the expected names in sorted order, whatever the order of the rows. A.kvd comes
    // first and so is the selected game, and as a project it offers no languages.
    for (const auto& row : rows)
        if (row.listed) insertSorted(listed, row.name);
    EXPECT_EQ(launcher.controls().games, listed);
    EXPECT_EQ(launcher.controls().gameSelection, 0);
    EXPECT_EQ(launcher.getFileName(), "A.kvd");
    EXPECT_FALSE(launcher.getHasLanguages());
}

TEST_F(LauncherModelTest, AnEmptyRootSearchesTheCurrentDirectory) {
    game("sub/a.kvn", {"English"});
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked. The model is built by hand because opened() always passes games_ as the root.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(games_);
    TLauncherModel launcher(host_, TRendererMode::kOpenGl, true, true);
    launcher.open("");
    std::filesystem::current_path(before);

    EXPECT_EQ(launcher.controls().games, (Lines{"sub/a.kvn"}));
    EXPECT_EQ(launcher.controls().languages, (Lines{"English"}));
}

TEST_F(LauncherModelTest, LanguagesAreSortedAndTheFirstIsChosen) {
    game("a.kvn", {"Zulu", "Deutsch", "english"});
    TLauncherModel& launcher = opened();

    EXPECT_TRUE(launcher.getHasLanguages());
    // The order ignores case: by plain byte values "english" would come after "Zulu".
    EXPECT_EQ(launcher.controls().languages, (Lines{"Deutsch", "english", "Zulu"}));
    EXPECT_EQ(launcher.controls().languageSelection, 0);
    launcher.play();
    EXPECT_EQ(host_.ends, (std::vector<int>{kDialogOk}));
    EXPECT_TRUE(launcher.isPlayed());
    EXPECT_EQ(launcher.getLanguage(), "Deutsch");
}

TEST_F(LauncherModelTest, ASelectionChangeReadsTheLanguagesOfTheNewGame) {
    game("a.kvn", {"English", "Deutsch"});
    game("b.kvn", {"Francais"});
    file("c.kvd");
    file("d.kvn", "damaged archive");
    ASSERT_TRUE(writeProgramWithGame(games_ + "/e.exe", work_, {"Italiano"}));
    ASSERT_TRUE(writeProgramWithGame(games_ + "/player", work_, {"Norsk"}, "\177ELF"));
    std::filesystem::permissions(games_ + "/player", std::filesystem::perms::owner_all);
    // Comes after all the files are made, because the list is filled when the model is opened.
    opened();
    // The order of the rows counts, as they share one model. d.kvn follows a.kvn directly, so
    // languages left over from the archive read before would show up in its row.
    const struct {
        std::string game;
        bool hasLanguages;
        Lines languages;
    } rows[] = {
        {"b.kvn", true, {"Francais"}},
        {"c.kvd", false, {}},
        {"a.kvn", true, {"Deutsch", "English"}},
        // Not the languages of the archive mounted before.
        {"d.kvn", false, {}},
        {"e.exe", true, {"Italiano"}},
        {"player", true, {"Norsk"}},
    };
    for (const auto& row : rows) {
        TLogCapture log;
        select(row.game);
        EXPECT_EQ(launcher_->getFileName(), row.game);
        EXPECT_EQ(launcher_->getHasLanguages(), row.hasLanguages) << row.game;
        EXPECT_EQ(launcher_->controls().languages, row.languages) << row.game;
        // -1 means that nothing is selected, which goes with an empty list.
        EXPECT_EQ(launcher_->controls().languageSelection, row.languages.empty() ? -1 : 0) << row.game;
    }
}

TEST_F(LauncherModelTest, PlayWithoutAGameIsRefusedButSwitchesTheLogOn) {
    TLauncherModel& launcher = opened();
    launcher.controls().writeLogFile = true;

    launcher.play();

    EXPECT_EQ(host_.boxes, (Lines{kCaption + "Please select a game file."}));
    EXPECT_TRUE(host_.ends.empty());
    EXPECT_FALSE(launcher.isPlayed());
    // The log has a file name although play was refused, so the log setting is acted on before the
    // game is checked.
    EXPECT_FALSE(logFileName().empty());
    // The log is global too, and the fixture does not reset it.
    resetLog();
}

TEST_F(LauncherModelTest, AGameThatListsNoLanguageStartsInItsDefaultOne) {
    game("a.kvn", {});
    TLauncherModel& launcher = opened();
    // Having languages means that the game could be asked for them, not that it named any. With an
    // empty list play has nothing to insist on and goes ahead.
    ASSERT_TRUE(launcher.getHasLanguages());
    ASSERT_TRUE(launcher.controls().languages.empty());

    launcher.play();

    EXPECT_TRUE(host_.boxes.empty());
    EXPECT_EQ(host_.ends, (std::vector<int>{kDialogOk}));
    EXPECT_EQ(launcher.getLanguage(), "");
}

TEST_F(LauncherModelTest, PlayWithoutAChosenLanguageAsksForOne) {
    game("a.kvn", {"English"});
    TLauncherModel& launcher = opened();
    launcher.controls().languageSelection = -1;

    launcher.play();

    EXPECT_EQ(host_.boxes, (Lines{kCaption + "Please choose a language."}));
    EXPECT_TRUE(host_.ends.empty());
    EXPECT_FALSE(launcher.isPlayed());
    // A refusal leaves the model usable: once a language is chosen, the same one can be played.
    launcher.controls().languageSelection = 0;
    launcher.play();
    EXPECT_EQ(host_.ends, (std::vector<int>{kDialogOk}));
}

TEST_F(LauncherModelTest, ControlsStartFromTheSettingsAndPlayReadsThemBack) {
    file("a.kvd");
    // openGL and direct3D are the ticks expected at the start. DirectDraw has no tick of its own,
    // so both are off in its row, and it comes back from play as Direct3D.
    const struct {
        TRendererMode mode;
        bool fullScreen;
        bool intro;
        bool openGL;
        bool direct3D;
    } rows[] = {{TRendererMode::kOpenGl, true, true, true, false},
                {TRendererMode::kDirect3D9, false, false, false, true},
                {TRendererMode::kDirectDraw, true, false, false, false}};
    for (const auto& row : rows) {
        TLauncherModel& launcher = opened(row.mode, row.fullScreen, row.intro);
        const TLauncherControls& controls = launcher.controls();
        EXPECT_EQ(controls.openGL, row.openGL) << int(row.mode);
        EXPECT_EQ(controls.direct3D, row.direct3D) << int(row.mode);
        EXPECT_EQ(controls.windowed, !row.fullScreen) << int(row.mode);
        EXPECT_EQ(controls.playIntro, row.intro) << int(row.mode);
        EXPECT_FALSE(controls.writeLogFile) << int(row.mode);
        // Both settings are turned round before play, so a model that merely handed back what it
        // was given would fail. In the first row fullScreen is true, windowed starts as false, is
        // set to true, and isWindowed must then be true.
        launcher.controls().windowed = row.fullScreen;
        launcher.controls().playIntro = !row.intro;
        launcher.play();
        EXPECT_TRUE(launcher.isPlayed()) << int(row.mode);
        // Without "OpenGL" ticked the game runs on Direct3D.
        EXPECT_EQ(launcher.getRendererMode(), row.openGL ? TRendererMode::kOpenGl : TRendererMode::kDirect3D9)
            << int(row.mode);
        EXPECT_EQ(launcher.isWindowed(), row.fullScreen) << int(row.mode);
        EXPECT_EQ(launcher.getPlayIntro(), !row.intro) << int(row.mode);
    }
}

TEST_F(LauncherModelTest, ExitEndsWithoutPlaying) {
    game("a.kvn", {"English"});
    TLauncherModel& launcher = opened();
    launcher.exit();
    EXPECT_EQ(host_.ends, (std::vector<int>{kDialogCancel}));
    EXPECT_FALSE(launcher.isPlayed());
}

TEST_F(LauncherModelTest, InfoShowsTheAboutTextOfAnArchiveOnly) {
    // Both <br> and a line break split the text, which gives three lines here.
    game("a.kvn", {"English"}, "First<br>Second\nThird");
    file("b.kvd");
    ASSERT_TRUE(writeProgramWithGame(games_ + "/c.exe", work_, {"English"}));
    opened();
    const struct {
        std::string game;
        Lines text;
    } rows[] = {
        {"a.kvn", {"First", "Second", "Third"}},
        {"b.kvd", {"No further information available."}},
        {"c.exe", {"No further information available."}},
    };
    for (const auto& row : rows) {
        select(row.game);
        // Descriptions pile up in the host, and the comparison below expects exactly one.
        host_.descriptions.clear();
        launcher_->info();
        // Four fixed lines come first: the title, a rule of 56 dashes, the full path of the file
        // and an empty line. The text of the game follows.
        Lines expected = {"Korvantine Game Description:", std::string(56, '-'),
                          "File: " + games_ + "/" + row.game, ""};
        expected.insert(expected.end(), row.text.begin(), row.text.end());
        EXPECT_EQ(host_.descriptions, (std::vector<Lines>{expected})) << row.game;
    }
    EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(LauncherModelTest, InfoWithoutAGameAsksForOne) {
    opened().info();
    EXPECT_EQ(host_.boxes, (Lines{kCaption + "Please choose a game file."}));
    EXPECT_TRUE(host_.descriptions.empty());
}

TEST_F(LauncherModelTest, LongNamesAreKeptWhole) {
    // 60 + 1 + 70 + 4 gives a name of 135 characters, and the language below has 100. Both must
    // come through play without being cut.
    const std::string name = std::string(60, 'd') + "/" + std::string(70, 'g') + ".kvn";
    game(name, {std::string(100, 'L')});
    TLauncherModel& launcher = opened();
    launcher.play();
    EXPECT_EQ(launcher.getFileName(), name);
    EXPECT_EQ(launcher.getLanguage(), std::string(100, 'L'));
}

TEST_F(LauncherModelTest, TheEntryTakesTheChoicesAndTheLanguageOnlyFromAGameThatOffersIt) {
    game("a.kvn", {"Deutsch"});
    file("b.kvd");
    // Holds the language expected afterwards. a.kvn offers Deutsch, which replaces the preset;
    // b.kvd offers none, so the preset stays.
    const struct {
        std::string game;
        std::string language;
    } rows[] = {{"a.kvn", "Deutsch"}, {"b.kvd", "Klingon"}};
    for (const auto& row : rows) {
        TLauncherModel& launcher = opened();
        select(row.game);
        launcher.controls().openGL = false;
        launcher.controls().direct3D = true;
        launcher.controls().windowed = true;
        launcher.controls().playIntro = false;
        launcher.play();
        TStartSettings settings;
        // Neither game offers this language, so the result shows plainly whether it was replaced.
        settings.language = "Klingon";
        takeLauncherChoices(launcher, settings);
        EXPECT_EQ(settings.rendererMode, TRendererMode::kDirect3D9) << row.game;
        EXPECT_FALSE(settings.fullScreen) << row.game;
        EXPECT_FALSE(settings.playIntro) << row.game;
        EXPECT_EQ(settings.gameFile, row.game);
        EXPECT_EQ(settings.language, row.language) << row.game;
    }
}

}  // namespace
