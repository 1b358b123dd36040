/*
 * Loads a small XML game into a document, saves and restores the state of play on top of it, and
 * checks reset, failing paths and the hooks for progress and new records. The game text is written
 * to a temporary directory for each test, and the fixture's loader checks the version read from it
 * together with the result. Objects are then fetched by table and position, and fetched again
 * after a reload.
 */
#include <gtest/gtest.h>

#include "ThreeTableSchema.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace three;

// A game of two rooms: the hall owns the key and leads to the cellar.
const char* const kGameFile =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
    "<KorvantineAdventure version=\"42\">\r\n"
    "<Game id=\"1\" order=\"1\" name=\"Quest\" Title=\"The Quest\"></Game>\r\n"
    "<Rooms newId=\"2\" tableId=\"0\">\r\n"
    "<Room id=\"0\" order=\"0\" name=\"Hall\" RoomWidth=\"640\" Visited=\"F\">"
    "<RoomItems><Link parentLink=\"T\" id=\"0\" tableId=\"1\" /></RoomItems>"
    "<RoomExit parentLink=\"F\" id=\"1\" tableId=\"0\" /></Room>\r\n"
    "<Room id=\"1\" order=\"1\" name=\"Cellar\" RoomWidth=\"320\" Visited=\"F\">"
    "<RoomItems></RoomItems><RoomExit parentLink=\"F\" id=\"-1\" tableId=\"-1\" /></Room>\r\n"
    "</Rooms>\r\n"
    "<Items newId=\"1\" tableId=\"1\">\r\n"
    "<Item id=\"0\" order=\"0\" name=\"Key\" ItemValue=\"3\" InBag=\"F\" ItemScale=\"1.500000\">"
    "<ItemPart parentLink=\"F\" id=\"-1\" tableId=\"-1\" /><ItemRoom parentLink=\"F\" id=\"1\" tableId=\"0\" "
    "/>"
    "<ItemSpot x=\"4\" y=\"5\" /><ItemBox top=\"0\" left=\"0\" bottom=\"0\" right=\"0\" />"
    "<ItemPicture pause=\"-1\"><position x=\"0\" y=\"0\" /><cutting top=\"0\" left=\"0\" bottom=\"9\" "
    "right=\"9\" />"
    "<transparent x=\"-3\" y=\"-3\" /></ItemPicture><ItemSprite name=\"\"><motiv pause=\"-1\"><position "
    "x=\"0\" y=\"0\" />"
    "<cutting top=\"0\" left=\"0\" bottom=\"0\" right=\"0\" /><transparent x=\"-3\" y=\"-3\" "
    "/></motiv><spriteparts>"
    "</spriteparts></ItemSprite><ItemPictures></ItemPictures><ItemFiles></ItemFiles><ItemNumbers><int "
    "int=\"7\" />"
    "</ItemNumbers><ItemWeights></ItemWeights><ItemFriends></ItemFriends></Item>\r\n"
    "</Items>\r\n"
    "</KorvantineAdventure>\r\n";

class DataDocumentTest : public ::testing::Test {
protected:
    // Positions count from 0 in the order the document lists the table, so position 1 of the rooms
    // is the cellar.
    TDataRef table(int index, int position) {
        TDataRefList list;
        doc.getTableObjects(index, list, true);
        return list.at(position);
    }
    bool loadGame(bool rootOnly = false) {
        // -1 differs from the 42 in the file, so a load that leaves the version unset is noticed.
        int version = -1;
        const bool loaded = doc.loadGame(gameFile, version, "", rootOnly);
        EXPECT_EQ(version, 42);
        return loaded;
    }

    // Must be declared before gameFile, whose initializer writes into this directory; members are
    // built in the order of their declaration.
    TTempDir dir;
    const std::string gameFile = dir.write("game.xml", kGameFile);
    TDocument doc;
};

TEST_F(DataDocumentTest, LoadsAGameFileWithItsLinks) {
    ASSERT_TRUE(loadGame());
    EXPECT_EQ(doc.getRoot().getString(kTitle), "The Quest");
    const TDataRef hall = table(kRoomTable, 0);
    const TDataRef cellar = table(kRoomTable, 1);
    const TDataRef key = table(kItemTable, 0);
    EXPECT_EQ(hall.getName(), "Hall");
    EXPECT_EQ(hall.getInt(kRoomWidth), 640);
    // The exit names room 1, which comes later in the file than the hall. Such a link can only be
    // completed once the later object has been read.
    EXPECT_EQ(hall.getLink(kRoomExit), cellar);
    EXPECT_EQ(key.getParent(), hall);
    EXPECT_EQ(key.getLink(kItemRoom), cellar);
    EXPECT_EQ(key.getFloat(kItemScale), 1.5f);
    EXPECT_TRUE(pointEquals(key.getPoint(kItemSpot), TPoint{4, 5}));
    // The cutting runs from left 0 to right 9 with both edges included, which makes 10.
    EXPECT_EQ(key.getMotiv(kItemPicture).getWidth(), 10);
    std::vector<int> numbers;
    EXPECT_EQ(key.getInts(kItemNumbers, numbers), 1);
    // The file states newId 2 for the rooms, so the next room continues after the loaded ids 0 and
    // 1.
    EXPECT_EQ(doc.createObject(kRoomTable, TDataRef(), -1).getId().objectId, 2);
}

TEST_F(DataDocumentTest, LoadsOnlyTheRootWhenAsked) {
    ASSERT_TRUE(loadGame(true));
    EXPECT_EQ(doc.getRoot().getString(kTitle), "The Quest");
    EXPECT_EQ(doc.getObjectCount(kRoomTable), 0);
}

TEST_F(DataDocumentTest, SavedStateComesBackOverTheLoadedGame) {
    ASSERT_TRUE(loadGame());
    TDataRef root = doc.getRoot();
    TDataRef cellar = table(kRoomTable, 1);
    cellar.setInt(kRoomWidth, 800);
    cellar.setBool(kVisited, true);
    root.setLink(kCurrentRoom, cellar);
    // Together with the lines above, this puts state in three places: fields of a room, a link of
    // the root, and a save record with its counter.
    cellar.newSavedObject(kSaveTable).setInt(kSaveCounter, 4);
    const std::string saveFile = dir.file("save.xml");
    ASSERT_TRUE(doc.saveSaveGame(saveFile, ""));

    // The width and the current room are spoiled after saving, so the values expected below can
    // come only from the save file.
    cellar.setInt(kRoomWidth, 1);
    root.setLink(kCurrentRoom, table(kRoomTable, 0));
    ASSERT_TRUE(loadGame());
    int version = -1;
    // The saved state goes over a loaded game, so the game file has to be loaded first.
    ASSERT_TRUE(doc.loadSaveGame(saveFile, version, "", false));
    EXPECT_EQ(version, 42);
    cellar = table(kRoomTable, 1);
    EXPECT_EQ(cellar.getInt(kRoomWidth), 800);
    EXPECT_TRUE(cellar.getBool(kVisited));
    EXPECT_EQ(doc.getRoot().getLink(kCurrentRoom), cellar);
    EXPECT_EQ(cellar.findSavedObject(kSaveTable).getInt(kSaveCounter), 4);
}

TEST_F(DataDocumentTest, CallsTheProgressHookDuringOneGameLoadOnly) {
    int calls = 0;
    doc.setProgressCallback([&calls] { ++calls; });
    ASSERT_TRUE(loadGame());
    ASSERT_TRUE(loadGame());
    // Two loads give one call: the hook serves the first load and is not kept for the second.
    EXPECT_EQ(calls, 1);
}

TEST_F(DataDocumentTest, FailsOnMissingFiles) {
    int version = -1;
    EXPECT_FALSE(doc.loadGame(dir.file("none.xml"), version, "", false));
    EXPECT_FALSE(doc.loadSaveGame(dir.file("none.xml"), version, "", false));
    // The directory does not exist, and saving reports failure instead of creating it.
    EXPECT_FALSE(doc.saveSaveGame(dir.file("no/such/dir/save.xml"), ""));
}

TEST_F(DataDocumentTest, ResetEmptiesTheStore) {
    ASSERT_TRUE(loadGame());
    const TDataRef hall = table(kRoomTable, 0);
    EXPECT_TRUE(doc.reset());
    EXPECT_TRUE(hall.isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 0);
    EXPECT_EQ(doc.getRoot().getString(kTitle), "");
    // Reset also takes the id counter back. The file had set it to 2, yet the next room gets 0.
    EXPECT_EQ(doc.createObject(kRoomTable, TDataRef(), -1).getId().objectId, 0);
}

TEST_F(DataDocumentTest, CreatedObjectsRunTheNewRecordHookButCopiesDoNot) {
    constexpr int kHooked = 3;
    TTableDef hooked(kItem, kHooked, 1, -1);
    hooked.addField(TFieldDef(kItemValue, kDataInt, 1, -1));
    int calls = 0;
    hooked.setNewRecordCallback([&calls](TDataRef& record) {
        ++calls;
        record.setInt(kItemValue, 9);
    });
    EXPECT_TRUE(doc.addTable(kItems + 100, kHooked, hooked));
    const TDataRef record = doc.createObject(kHooked, TDataRef(), -1);
    EXPECT_EQ(record.getInt(kItemValue), 9);
    // record is const, so a temporary ref to the same object does the writing. Replacing the
    // hook's 9 with 2 tells the two paths apart: a copy that ran the hook would come out as 9.
    TDataRef(record).setInt(kItemValue, 2);
    const TDataRef copy = doc.copyObject(record, true);
    EXPECT_EQ(copy.getInt(kItemValue), 2);
    EXPECT_EQ(calls, 1);

    TLogCapture log;
    // Adding the table a second time still returns true; only the log tells that it was there
    // already.
    EXPECT_TRUE(doc.addTable(kItems + 100, kHooked, hooked));
    EXPECT_TRUE(log.contains("TDataStore::addTable: table is already existing"));
}

}  // namespace
