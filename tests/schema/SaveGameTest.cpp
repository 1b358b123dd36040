/*
 * Saves a running game, loads the save into a second game built from the same game file, and
 * checks what crosses over and what stays behind. The fixture fills the first game, writes it out
 * and loads it into the second, so both hold matching records before a test body starts. Tests
 * then change the running game, save it, load the save and read the second game. Where a test
 * reads or edits a save as text, it saves with an empty key into a directory of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/File.h"
#include "fixtures/GameBuilder.h"
#include "fixtures/GameCompare.h"
#include "schema/GameFileWriter.h"
#include "fixtures/GameFiller.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/TextReplace.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Field id of the link that leads from a saved-state record back to the record it belongs to; the
// version 41 test reads it.
constexpr int kSavedObject = 35;

// Carries just a version and the save-game flag, so the fill and compare helpers can be told which
// format to work for without a real file.
class TVersionedFile : public TFile {
public:
    TVersionedFile(int version, bool saveGame) {
        SetVersions(version, TKorvantineAdventure::kCurrentVersion);
        SetSaveGame(saveGame);
    }
};

// An empty table gives a null reference. Most callers use the result unchecked, so they rely on
// the fixture having filled the table.
TDataRef firstOf(TKorvantineAdventure& game, int tableIndex) {
    TDataRefList records;
    game.getTableObjects(tableIndex, records, false);
    records.rewind();
    return records.atEnd() ? TDataRef() : records.current();
}

// A running game and a second player that loaded the same game file, ready to receive saves.
class SaveGameTest : public ::testing::Test {
protected:
    // The order matters: the records must exist before the game file is written, and the second
    // game must have loaded it before a test looks up its records. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override {
        fillEveryField(running, TVersionedFile(42, false), dir.path());
        ASSERT_TRUE(writeGameFile(running, dir.file("game.kvd")));
        ASSERT_TRUE(restored.loadGame(dir.file("game.kvd"), ""));
    }

    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns a string. The path comes back even if saving failed.
    std::string save(const std::string& name = "savegame01.dat") {
        const std::string path = dir.file(name);
        EXPECT_TRUE(running.saveSaveGame(path, key));
        return path;
    }

    // Declared before both games, so it is destroyed after them.
    TTempDir dir;
    const std::string key = "save key";
    TKorvantineAdventure running;
    TKorvantineAdventure restored;
};

TEST_F(SaveGameTest, SaveAndLoadReturnEverySaveField) {
    // One descriptor drives both the fill and the comparison, so they agree on version 42 and on
    // save fields.
    const TVersionedFile saveFile(42, true);
    fillEveryField(running, saveFile, dir.path());
    int version = 0;
    ASSERT_TRUE(restored.loadSaveGame(save(), &version, key, false));
    EXPECT_EQ(version, 42);
    std::vector<std::string> differences = compareGames(running, restored, saveFile);
    std::string text;
    for (const std::string& line : differences) text += line + "\n";
    EXPECT_TRUE(differences.empty()) << text;
}

TEST_F(SaveGameTest, SaveFileHoldsOnlySaveTablesAndFields) {
    fillEveryField(running, TVersionedFile(42, true), dir.path());
    const std::string path = save();
    TTempDir plain;
    running.saveSaveGame(plain.file("plain.dat"), "");
    const std::string text = plain.read("plain.dat");
    for (const char* present : {"<SaveGame version = \"42\">", "<Persons ", "<Conditions ", "<DialogParts ",
                                "<Outfits ", "<Values ", "<TextsSave ", "<ActionsSave ", "<AnimationsSave ",
                                " SaveGameName = ", "<DialogPart id = \""})
        EXPECT_NE(text.find(present), std::string::npos) << present;
    // The blanks are part of the search: "<Actions " must not match the "<ActionsSave " that the
    // list above requires.
    for (const char* absent : {"<Screens ", "<Objects ", "<Actions ", "<Loadings ",
                               " GameId = ", " Description = ", "DialogPartAvailable",
                               " ValueInt = ", "ConditionIsVariable", "<PersonName "})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// The number travels in ValueCurrent: a ValueInt of 77 is written there, and loading puts it back
// into ValueInt, replacing the 3. On both sides ValueCurrent reads -1 afterwards.
TEST_F(SaveGameTest, ValueNumbersTravelThroughTheSaveFile) {
    TDataRef value = firstOf(running, TableIndex::Values);
    value.setInt(XmlId::ValueInt, 77);
    const std::string path = save();
    EXPECT_EQ(value.getInt(XmlId::ValueCurrent), -1);
    TDataRef target = firstOf(restored, TableIndex::Values);
    target.setInt(XmlId::ValueInt, 3);
    ASSERT_TRUE(restored.loadSaveGame(path, nullptr, key, false));
    EXPECT_EQ(target.getInt(XmlId::ValueInt), 77);
    EXPECT_EQ(target.getInt(XmlId::ValueCurrent), -1);
}

// Files written before values travelled carry -1 there: the running number stays.
TEST_F(SaveGameTest, OlderSaveFilesKeepTheRunningValueNumbers) {
    TTempDir plain;
    firstOf(running, TableIndex::Values).setInt(XmlId::ValueInt, 77);
    running.saveSaveGame(plain.file("new.dat"), "");
    const std::string older =
        replaceAll(plain.read("new.dat"), "ValueCurrent = \"77\"", "ValueCurrent = \"-1\"");
    // Guards the replacement: had it found nothing, the test would load an unchanged new save.
    ASSERT_NE(older, plain.read("new.dat"));
    TDataRef target = firstOf(restored, TableIndex::Values);
    target.setInt(XmlId::ValueInt, 3);
    ASSERT_TRUE(restored.loadSaveGame(plain.write("old.dat", older), nullptr, "", false));
    EXPECT_EQ(target.getInt(XmlId::ValueInt), 3);
}

TEST_F(SaveGameTest, SavedTextsKeepTheirLines) {
    TDataRef text = firstOf(running, TableIndex::Texts);
    TDataRef saved = text.newSavedObject(TableIndex::TextsSave);
    saved.setString(XmlId::TextCurrentText, "a\nb");
    // Line breaks and angle brackets both mean something in XML, so they must be written in a way
    // that brings them back exactly.
    saved.setString(XmlId::TextRemainingText, "c\nd<p>e");
    ASSERT_TRUE(restored.loadSaveGame(save(), nullptr, key, false));
    const TDataRef back = firstOf(restored, TableIndex::Texts).findSavedObject(TableIndex::TextsSave);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.getString(XmlId::TextCurrentText), "a\nb");
    EXPECT_EQ(back.getString(XmlId::TextRemainingText), "c\nd<p>e");
}

TEST_F(SaveGameTest, Version41SavesTakeTheAnimationsDirection) {
    TDataRef animation = firstOf(running, TableIndex::Animations);
    TDataRef saved = animation.newSavedObject(TableIndex::AnimationsSave);
    saved.setBool(XmlId::PlayOppositeDirection, false);
    saved.setInt(XmlId::FrameCount, 9);
    TTempDir plain;
    running.saveSaveGame(plain.file("new.dat"), "");
    TDataRef target = firstOf(restored, TableIndex::Animations);
    // Set against the saved record's false, so the result shows which of the two the load used:
    // version 42 takes the record's false, version 41 the animation's true.
    target.setBool(XmlId::AnimationOppositeDirection, true);
    ASSERT_TRUE(restored.loadSaveGame(plain.file("new.dat"), nullptr, "", false));
    TDataRef back = target.findSavedObject(TableIndex::AnimationsSave);
    EXPECT_FALSE(back.getBool(XmlId::PlayOppositeDirection));
    EXPECT_EQ(back.getInt(XmlId::FrameCount), 9);
    // Drops the state of the first load, so that nothing checked below can be left over from it.
    restored.clearSaveState();
    const std::string older =
        replaceAll(plain.read("new.dat"), "<SaveGame version = \"42\">", "<SaveGame version = \"41\">");
    int version = 0;
    ASSERT_TRUE(restored.loadSaveGame(plain.write("old.dat", older), &version, "", false));
    EXPECT_EQ(version, 41);
    back = target.findSavedObject(TableIndex::AnimationsSave);
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(back.getBool(XmlId::PlayOppositeDirection));
    EXPECT_EQ(back.getInt(XmlId::FrameCount), 0);
    EXPECT_EQ(back.getLink(kSavedObject), target);
}

TEST_F(SaveGameTest, PreviewReadsOnlyTheSaveName) {
    running.getRoot().setString(XmlId::SaveGameName, "Before the door");
    TDataRef action = firstOf(running, TableIndex::Actions);
    // Gives the save an ActionsSave record, without which the count of 0 below would prove
    // nothing. The preview game has loaded no game file, so reading the name does not depend on
    // one.
    action.newSavedObject(TableIndex::ActionsSave);
    const std::string path = save();
    TKorvantineAdventure preview;
    ASSERT_TRUE(preview.loadSaveGame(path, nullptr, key, true));
    EXPECT_EQ(preview.getRoot().getString(XmlId::SaveGameName), "Before the door");
    EXPECT_EQ(preview.getObjectCount(TableIndex::ActionsSave), 0);
}

TEST_F(SaveGameTest, DamagedSaveFilesFailWithALogLine) {
    TTempDir plain;
    running.saveSaveGame(plain.file("good.dat"), "");
    const std::string good = plain.read("good.dat");
    // An empty file, one cut off after 40 characters, and a complete one whose root element has
    // another name.
    const std::string cases[] = {"", good.substr(0, 40), replaceAll(good, "<SaveGame ", "<Saved ")};
    for (const std::string& text : cases) {
        // Made anew for each case, so a line logged for one case cannot satisfy the next.
        TLogCapture log;
        EXPECT_FALSE(restored.loadSaveGame(plain.write("bad.dat", text), nullptr, "", false));
        EXPECT_TRUE(log.contains("TKorvantineAdventure::loadSaveGame: cannot read the save file"))
            << log.text();
    }
}

}  // namespace
