/*
 * Checks saving and loading through real files in a temporary folder. A save writes the game
 * state, and for a slot also a thumbnail, as temporary files, packs them into one archive and puts
 * that in place of the old save; a load goes the other way and calls the restore hook at the end.
 * The central rule is that a failure at any point leaves the previous save, the running game and
 * the temporary folder as they were. Directories and the current renderer are shared by the whole
 * process, so the fixture sets them up and resets them for each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "SnapshotGraphics.h"
#include "engine/FontList.h"
#include "engine/GameSaves.h"
#include "engine/MSavegameArea.h"
#include "engine/SaveArchive.h"
#include "engine/SaveFolder.h"
#include "engine/SaveStateHooks.h"
#include "files/Directories.h"
#include "fixtures/GameBuilder.h"
#include "graphics/GraphicsContext.h"
#include "graphics/RendererGuard.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The game's part of a save: a marker in the save name, and a count of restores.
class TRecordingState : public TSaveStateHooks {
public:
    explicit TRecordingState(TKorvantineAdventure& game) : game_(game) {}
    // Runs while a save is being made. The name goes into the game's root and so into the file,
    // and onStore then lets a test interfere before the state is written.
    void storeState() override {
        game_.getRoot().setString(XmlId::SaveGameName, name);
        if (onStore) onStore();
    }
    // Reads the name back from the root, so it shows what the load put there and not what this
    // object holds.
    void restoreState() override {
        ++restores;
        restoredName = game_.getRoot().getString(XmlId::SaveGameName);
    }

    std::string name = "Hall 7.3.2005, 9:05h";
    // Empty by default and checked before the call, since calling an empty std::function throws.
    std::function<void()> onStore;
    int restores = 0;
    std::string restoredName;

private:
    TKorvantineAdventure& game_;
};

// Holds a tiny game, its save folder and a renderer of 320 x 240. The first condition of the game
// serves as the one piece of state that tests change and look for after a load.
class SaveGamesTest : public ::testing::Test {
protected:
    SaveGamesTest() {
        setBaseDirectory(dir.path() + "/");
        setTempDirectory(dir.file("tmp"));
        setSaveDirectory(dir.file("game.kvn"));
        buildTinyGame(game);
        TDataRefList conditions;
        game.getTableObjects(TableIndex::Conditions, conditions, false);
        condition = conditions.at(0);
    }
    // The body runs before the members are destroyed, so the graphics context is reset while the
    // renderer still exists. The directories are global and would otherwise point the next test at
    // a deleted folder.
    ~SaveGamesTest() override {
        TGraphicsContext::get().reset();
        resetDirectories();
    }

    std::string savePath(const std::string& name) const { return dir.file("savegames/" + name); }
    std::string bytesOf(const std::string& name) const { return dir.read("savegames/" + name); }
    // The names of the files left in the temporary directory.
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("tmp")))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Each call makes a new slot, so nothing read earlier is remembered. 40 x 30 is the size of
    // the thumbnail.
    bool saveSlot(int number) {
        TMSavegameArea slot(false, number, 40, 30, nullptr);
        return saves.save(slot);
    }
    bool loadSlot(int number) {
        TMSavegameArea slot(false, number, 40, 30, nullptr);
        return saves.load(slot);
    }
    // The three save tables are filled only for the time of a save or load, so outside of one the
    // sum has to be 0, also after a failure.
    int savedTables() {
        int count = 0;
        for (int table : {TableIndex::TextsSave, TableIndex::ActionsSave, TableIndex::AnimationsSave})
            count += game.getObjectCount(table);
        return count;
    }

    // Declared first and so destroyed last, when nothing uses the files in it any more. The
    // members below build on one another in the same way: state and saves refer to game, and the
    // guard to the renderer.
    TTempDir dir;
    TKorvantineAdventure game;
    TDataRef condition;
    TRecordingState state{game};
    TGameSaves saves{game, state};
    TSnapshotGraphics renderer{320, 240};
    TRendererGuard current{&renderer};
};

TEST(SaveFolderTest, NamesPadTheFileNumberToTwoDigitsOnly) {
    // The argument names a file, and the folder savegames is put beside it.
    setSaveDirectory("/games/demo/game.kvn");
    EXPECT_EQ(getSaveDirectory(), "/games/demo/savegames/");
    EXPECT_EQ(saveFileName(false, 7), "/games/demo/savegames/savegame07.dat");
    EXPECT_EQ(saveFileName(false, 12), "/games/demo/savegames/savegame12.dat");
    EXPECT_EQ(saveFileName(true, 3), "/games/demo/savegames/bookmark03.dat");
    // The members inside the archive use the plain number, 7 and not 07, so the two kinds of name
    // cannot be derived from each other by copying the digits.
    EXPECT_EQ(stateMemberName(7), "kvp_savedata7.xml");
    EXPECT_EQ(thumbnailMemberName(12), "kvp_savepic12.png");
}

TEST(SaveFolderTest, NumbersAreReadFromTheNamesAndOutOfRangeOnesLeftOut) {
    struct TCase {
        const char* name;
        bool listed;
        int number;
    };
    // Case does not matter, a missing number counts as 0, and reading stops at the first character
    // that is no digit, so " 8x" gives 8. Negative numbers are left out, and so is 2147483647, the
    // largest int, along with everything above it.
    const TCase cases[] = {
        {"savegame02.dat", true, 2},       {"savegame1.dat", true, 1},
        {"savegame.dat", true, 0},         {"SAVEGAME5", true, 5},
        {"savegame 8x.dat", true, 8},      {"savegame-3.dat", false, 0},
        {"savegame2147483647.dat", false, 0}, {"savegame99999999999999999999.dat", false, 0},
        {"bookmark01.dat", false, 0},      {"savegame06.dat.~123-0", false, 0},      {"save.dat", false, 0},
    };
    for (const TCase& c : cases) {
        // Starts at -1 so that a number 0 read from "savegame.dat" differs from one never set.
        int number = -1;
        EXPECT_EQ(saveNumberOf(c.name, number), c.listed) << c.name;
        if (c.listed) {
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
}

TEST(SaveFolderTest, TheListIsSortedAndKeepsEqualNumbers) {
    TTempDir dir;
    setSaveDirectory(dir.file("game.kvn"));
    makeDirectory(getSaveDirectory());
    for (const char* name : {"savegame02.dat", "savegame10.dat", "savegame1.dat", "savegame01.bak", "bookmark04.dat"})
        dir.write(std::string("savegames/") + name, "x");
    makeDirectory(getSaveDirectory() + "savegame03");
    // Filled beforehand to show that old contents are cleared and not added to.
    std::vector<int> numbers{99};
    EXPECT_TRUE(listSaveNumbers(numbers));
    // The two ones come from savegame1.dat and savegame01.bak, as the ending is not looked at. 10
    // stands after 2 because numbers are compared and not names. The bookmark and the directory
    // savegame03 are left out.
    EXPECT_EQ(numbers, (std::vector<int>{1, 1, 2, 10}));
    setSaveDirectory(dir.file("elsewhere/game.kvn"));
    // A missing folder gives false and an empty list, so the old numbers are not shown for it.
    EXPECT_FALSE(listSaveNumbers(numbers));
    EXPECT_TRUE(numbers.empty());
}

TEST_F(SaveGamesTest, ASaveHoldsStateAndThumbnailAndLoadsBack) {
    condition.setBool(XmlId::ConditionInitialValue, false);
    ASSERT_TRUE(saveSlot(7));
    TSaveArchive archive;
    ASSERT_TRUE(archive.open(savePath("savegame07.dat")));
    EXPECT_TRUE(archive.hasMember("kvp_savedata7.xml"));
    EXPECT_TRUE(archive.hasMember("kvp_savepic7.png"));
    EXPECT_TRUE(tempFiles().empty());
    EXPECT_EQ(savedTables(), 0);

    // Both values are changed after the save, so only the load can bring the saved ones back.
    condition.setBool(XmlId::ConditionInitialValue, true);
    game.getRoot().setString(XmlId::SaveGameName, "");
    ASSERT_TRUE(loadSlot(7));
    EXPECT_FALSE(condition.getBool(XmlId::ConditionInitialValue));
    EXPECT_EQ(state.restores, 1);
    EXPECT_EQ(state.restoredName, "Hall 7.3.2005, 9:05h");
    EXPECT_TRUE(tempFiles().empty());
}

// The frame of 320 x 240 is reduced to the slot's 40 x 30, an eighth each way, before it is
// stored, so the file already holds the small picture.
TEST_F(SaveGamesTest, TheThumbnailIsTheFrameScaledToTheSlot) {
    ASSERT_TRUE(saveSlot(1));
    TSaveArchive archive;
    ASSERT_TRUE(archive.open(savePath("savegame01.dat")));
    const TFilePath copy(dir.file("thumb.png"));
    ASSERT_TRUE(archive.extract("kvp_savepic1.png", copy));
    // Kept in a variable because the sprite must be loaded while this object is alive.
    const auto loading = TRendererGuard::pictureLoader();
    TSprite thumbnail;
    ASSERT_TRUE(thumbnail.load(copy.getFullName()));
    EXPECT_EQ(thumbnail.getWidth(), 40);
    EXPECT_EQ(thumbnail.getHeight(), 30);
}

// Savegame 3 holds true and bookmark 3 holds false, so the value after the load tells which file
// was read.
TEST_F(SaveGamesTest, ABookmarkCarriesNoPictureAndNeverReadsTheSavegameOfItsNumber) {
    condition.setBool(XmlId::ConditionInitialValue, true);
    ASSERT_TRUE(saveSlot(3));
    condition.setBool(XmlId::ConditionInitialValue, false);
    ASSERT_TRUE(saves.saveBookmark(3));
    TSaveArchive bookmark;
    ASSERT_TRUE(bookmark.open(savePath("bookmark03.dat")));
    EXPECT_TRUE(bookmark.hasMember("kvp_savedata3.xml"));
    EXPECT_FALSE(bookmark.hasMember("kvp_savepic3.png"));

    // An active slot of the same number is on hand during the load; the bookmark must not be taken
    // from its file.
    TMSavegameArea shown(false, 3, 40, 30, nullptr);
    shown.setActive(true);
    condition.setBool(XmlId::ConditionInitialValue, true);
    ASSERT_TRUE(saves.loadBookmark(3));
    EXPECT_FALSE(condition.getBool(XmlId::ConditionInitialValue));
}

TEST_F(SaveGamesTest, AFailingThumbnailWritesNothingAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(saveSlot(2));
    const std::string before = bytesOf("savegame02.dat");
    // A renderer without any size makes the snapshot fail; the guard puts it in use until the end
    // of the test.
    TSnapshotGraphics blind(0, 0);
    TRendererGuard failing(&blind);
    TLogCapture log;
    // With another name a new file would differ from the old one, so equal bytes prove that
    // nothing was written.
    state.name = "changed";
    EXPECT_FALSE(saveSlot(2));
    EXPECT_TRUE(log.contains("SaveGame: SaveSnapshot failed"));
    EXPECT_EQ(bytesOf("savegame02.dat"), before);
    EXPECT_TRUE(tempFiles().empty());
    EXPECT_EQ(savedTables(), 0);
}

// The hook puts a directory with something in it at the path of the state member, in the middle of
// the save, so writing that member fails after the state has been collected.
TEST_F(SaveGamesTest, AStateMemberThatCannotBeWrittenLeavesTheOldSave) {
    ASSERT_TRUE(saveSlot(4));
    const std::string before = bytesOf("savegame04.dat");
    // A directory where the state member goes: it cannot be replaced.
    state.onStore = [&] { std::filesystem::create_directories(dir.file("tmp/kvp_savedata4.xml/x")); };
    TLogCapture log;
    EXPECT_FALSE(saveSlot(4));
    EXPECT_EQ(bytesOf("savegame04.dat"), before);
    // The save tables are emptied on the way out of a failed save too, or the next one would
    // contain their rows twice.
    EXPECT_EQ(savedTables(), 0);
}

// Each file may grow only to limit bytes, as on a full device.
void limitFileSize(rlim_t limit) {
    rlimit size{};
    getrlimit(RLIMIT_FSIZE, &size);
    // Only the soft limit is lowered, and the hard one is handed back as read. The limit holds for
    // the whole process, so this is called in a child process only.
    size.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &size);
}

TEST_F(SaveGamesTest, AFullDeviceLeavesThePreviousSaveLoadableAndUnchanged) {
    ASSERT_TRUE(saveSlot(5));
    const std::string before = bytesOf("savegame05.dat");
    const int status = runInChild({}, [&] {
        // Without this the signal would end the child at the first oversized write. Ignored, it
        // lets the write fail with an error that the save has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(before.size() / 2);
        state.name = "a longer name that makes a different save";
        // Turned round on purpose: exit status 0 means that the save reported its failure.
        return saveSlot(5) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf("savegame05.dat"), before);
    EXPECT_TRUE(loadSlot(5));
    EXPECT_EQ(state.restoredName, "Hall 7.3.2005, 9:05h");
}

TEST_F(SaveGamesTest, AKillInTheMiddleOfASaveLeavesThePreviousSave) {
    ASSERT_TRUE(saveSlot(6));
    const std::string before = bytesOf("savegame06.dat");
    // The default action of an oversized write ends the process mid-write.
    const int status = runInChild({}, [&] {
        limitFileSize(before.size() / 2);
        return saveSlot(6) ? 1 : 0;
    });
    // The child was ended by the signal. Had the save returned, the status would be 0 or 1.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(bytesOf("savegame06.dat"), before);
    // Loading also has to cope with whatever the killed process left behind.
    EXPECT_TRUE(loadSlot(6));
}

TEST_F(SaveGamesTest, ADamagedOrForeignSaveLoadsNothingAndTheGameGoesOn) {
    ASSERT_TRUE(saveSlot(8));
    const std::string good = bytesOf("savegame08.dat");
    // A save whose state member is cut short.
    const std::string xml = dir.write("tmp/kvp_savedata9.xml", "");
    {
        TKorvantineAdventure other;
        buildTinyGame(other);
        ASSERT_TRUE(other.saveSaveGame(xml, "wrong key"));
    }
    const std::string whole = dir.read("tmp/kvp_savedata9.xml");
    // Half of the state is written back and then packed properly, so the archive itself opens and
    // the fault shows only when the state is read.
    dir.write("tmp/kvp_savedata9.xml", whole.substr(0, whole.size() / 2));
    makeDirectory(getSaveDirectory());
    ASSERT_TRUE(TSaveArchive::write(savePath("savegame09.dat"), {TFilePath(xml)}));

    // Four kinds of damage: an archive cut in half, plain text, an empty file, and a sound archive
    // with a broken state inside.
    const std::vector<std::pair<int, std::string>> damaged = {
        {8, good.substr(0, good.size() / 2)}, {8, "not a save at all"}, {8, ""}, {9, bytesOf("savegame09.dat")}};
    for (const auto& [number, bytes] : damaged) {
        dir.write("savegames/savegame0" + std::to_string(number) + ".dat", bytes);
        // Known values are set before each load, so a load that changed the game before it failed
        // would be noticed.
        condition.setBool(XmlId::ConditionInitialValue, false);
        game.getRoot().setString(XmlId::SaveGameName, "running");
        TLogCapture log;
        EXPECT_FALSE(loadSlot(number));
        // Either message will do, as the damage is found at different stages: when the archive is
        // opened or when its state is read.
        EXPECT_TRUE(log.contains("the game goes on") || log.contains("cannot be opened"));
        EXPECT_FALSE(condition.getBool(XmlId::ConditionInitialValue));
        EXPECT_EQ(game.getRoot().getString(XmlId::SaveGameName), "running");
        // The hook is called only after a complete load, so it must not have run at all.
        EXPECT_EQ(state.restores, 0);
        EXPECT_EQ(savedTables(), 0);
    }
}

TEST_F(SaveGamesTest, ASlotShowsTheSavesDescriptionCentredAndItsThumbnail) {
    ASSERT_TRUE(saveSlot(1));
    TFontList fonts;
    TMSavegameArea slot(false, 1, 200, 150, &fonts);
    slot.setActive(true);
    EXPECT_EQ(slot.getDescription(), "Hall 7.3.2005, 9:05h");
    EXPECT_FALSE(slot.getThumbnail().hasLoadFailed());
    slot.setRect(TRect{10, 20, 210, 170});
    // No font measures the text as 0 wide: it starts half the slot right of its left edge.
    EXPECT_EQ(slot.getTextX(), 110);
    // The text begins at the slot's bottom edge, 170, and so stands below the thumbnail.
    EXPECT_EQ(slot.getTextY(), 170);

    // Active already: the file is not read again.
    std::filesystem::remove(savePath("savegame01.dat"));
    slot.setActive(true);
    EXPECT_EQ(slot.getDescription(), "Hall 7.3.2005, 9:05h");
    // Going inactive and active again makes the slot read its file anew; the file is gone by now,
    // so the description is empty.
    slot.setActive(false);
    slot.setActive(true);
    EXPECT_EQ(slot.getDescription(), "");

    TMSavegameArea missing(false, 2, 200, 150, &fonts);
    missing.setActive(true);
    EXPECT_EQ(missing.getDescription(), "");
    // A slot without a file is no error: it just has no text and no picture.
    EXPECT_FALSE(missing.getThumbnail().hasPicture());
    TMSavegameArea bookmark(true, 1, 0, 0, &fonts);
    bookmark.setActive(true);
    // An area for a bookmark has nothing to show, so it cannot be made active.
    EXPECT_FALSE(bookmark.isActive());
    EXPECT_EQ(bookmark.getDescription(), "");
}

}  // namespace
