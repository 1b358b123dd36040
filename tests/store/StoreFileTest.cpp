/*
 * Checks how a document is written to and read from game and save files, damaged ones included.
 * The helpers build XML text by hand, the fixture writes it to a temporary directory and loads it,
 * and the tests then look objects up by table and id. A game file fills the tables, whereas a save
 * is laid over the objects already there, so a test that overlays a game has to load that game
 * first. A log capture has to exist before the load whose messages it checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ThreeTableSchema.h"
#include "base/IntToString.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace three;

// Written saves are compared with this text byte for byte, line end included, and hand-written
// files begin with it.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n";

std::string num(int value) {
    return intToString(value);
}

// Hand-written game files: every stored element present, attributes in field order.
std::string link(const std::string& tag, bool owned, int id, int table) {
    // The value T of parentLink marks an owned link, F a referring one; id and table -1 together
    // stand for no target.
    return "<" + tag + " parentLink=\"" + (owned ? "T" : "F") + "\" id=\"" + num(id) + "\" tableId=\"" +
           num(table) + "\" />";
}
std::string roomXml(int id, const std::string& items = "",
                    const std::string& exit = link("RoomExit", false, -1, -1), int order = -1) {
    // An order of -1 means the same number as the id. The width is ten times the id, so a test can
    // tell which record a value came from.
    return "<Room id=\"" + num(id) + "\" order=\"" + num(order == -1 ? id : order) + "\" name=\"R" + num(id) +
           "\" RoomWidth=\"" + num(id * 10) + "\" Visited=\"F\"><RoomItems>" + items + "</RoomItems>" + exit +
           "</Room>";
}
// The item's remaining child elements, all empty.
const std::string kMotivChildren =
    "<position x=\"0\" y=\"0\" /><cutting top=\"0\" left=\"0\" bottom=\"0\" right=\"0\" />"
    "<transparent x=\"-3\" y=\"-3\" />";
// Needs kMotivChildren to be defined above it: both strings are built at start-up, in the order of
// their definitions.
const std::string kItemElements =
    "<ItemBox top=\"0\" left=\"0\" bottom=\"0\" right=\"0\" /><ItemPicture pause=\"-1\">" + kMotivChildren +
    "</ItemPicture><ItemSprite name=\"\"><motiv pause=\"-1\">" + kMotivChildren +
    "</motiv><spriteparts></spriteparts></ItemSprite><ItemPictures></ItemPictures><ItemFiles></ItemFiles>"
    "<ItemNumbers></ItemNumbers><ItemWeights></ItemWeights><ItemFriends></ItemFriends>";
std::string itemXml(int id, const std::string& part = link("ItemPart", false, -1, -1),
                    const std::string& room = link("ItemRoom", false, -1, -1)) {
    // Other tests search this text for the ItemValue attribute, the ItemSpot element or the empty
    // ItemFriends list and replace or cut there, so a change of wording must be carried over to
    // them.
    return "<Item id=\"" + num(id) + "\" order=\"" + num(id) + "\" name=\"I" + num(id) + "\" ItemValue=\"" +
           num(id) + "\" InBag=\"F\" ItemScale=\"1.000000\">" + part + room + "<ItemSpot x=\"1\" y=\"2\" />" +
           kItemElements + "</Item>";
}
// The newId is written as given, whatever ids the records have, so a test can store one that is
// too small or negative.
std::string table(const std::string& name, int index, int newId, const std::string& records) {
    return "<" + name + " newId=\"" + num(newId) + "\" tableId=\"" + num(index) + "\">" + records + "</" +
           name + ">";
}
std::string gameXml(const std::string& rooms, const std::string& items, bool closed = true) {
    return kHeader +
           "<KorvantineAdventure version=\"42\"><Game id=\"1\" order=\"1\" name=\"G\" Title=\"T\"></Game>" +
           rooms + items + (closed ? "</KorvantineAdventure>" : "");
}

class StoreFileTest : public ::testing::Test {
protected:
    bool loadGame(TDocument& into, const std::string& xml) {
        int version = 0;
        return into.loadGame(dir.write("game.dat", xml), version, "", false);
    }
    bool loadSave(TDocument& into, const std::string& name) {
        int version = 0;
        return into.loadSaveGame(dir.file(name), version, "", false);
    }
    // A missing id gives a null reference, which the tests use to see that an object is gone. The
    // table index has to exist in the document.
    TDataRef object(TDocument& in, int table, int id) {
        TDataRef found;
        TDataTable* t = nullptr;
        in.getStore().getTable(table, t);
        t->findById(id, found, true);
        return found;
    }

    TTempDir dir;
    TDocument doc;
};

TEST_F(StoreFileTest, GameFilesLoadWithLinksParentsAndBackLinks) {
    TLogCapture log;
    const std::string rooms =
        table("Rooms", 0, 2,
              roomXml(0, link("Link", true, 0, 1) + link("Link", true, 1, 1), link("RoomExit", false, 1, 0)) +
                  roomXml(1));
    const std::string items = table(
        "Items", 1, 3,
        itemXml(0, link("ItemPart", true, 2, 1), link("ItemRoom", false, 1, 0)) + itemXml(1) + itemXml(2));
    ASSERT_TRUE(loadGame(doc, gameXml(rooms, items)));
    EXPECT_EQ(log.text(), "");
    const TDataRef hall = object(doc, kRoomTable, 0);
    const TDataRef yard = object(doc, kRoomTable, 1);
    const TDataRef part = object(doc, kItemTable, 2);
    EXPECT_EQ(doc.getRoot().getString(kTitle), "T");
    EXPECT_EQ(hall.getName(), "R0");
    EXPECT_EQ(yard.getInt(kRoomWidth), 10);
    // The hand-written room has no attribute for this field, so the true value does not come from
    // the file.
    EXPECT_TRUE(hall.getBool(kRoomLit));
    EXPECT_EQ(hall.getLink(kRoomExit), yard);
    EXPECT_EQ(object(doc, kItemTable, 0).getParent(), hall);
    EXPECT_EQ(part.getParent(), object(doc, kItemTable, 0));
    EXPECT_EQ(part.getParentField(), kItemPart);
    // No link in the file owns the yard, so loading places it under the root, in the field for
    // rooms.
    EXPECT_EQ(yard.getParent(), doc.getRoot());
    EXPECT_EQ(yard.getParentField(), kRooms);
    EXPECT_TRUE(yard.getNode()->getGroup()->hasReferrer(hall, kRoomExit));
    EXPECT_TRUE(yard.getNode()->getGroup()->hasReferrer(object(doc, kItemTable, 0), kItemRoom));
    EXPECT_FLOAT_EQ(part.getFloat(kItemScale), 1.0f);
    EXPECT_EQ(part.getPoint(kItemSpot).y, 2);
    // The hall owns items 0 and 1, and item 0 owns the part, so one deletion empties the whole
    // item table.
    TDataRef(hall).deleteObject();
    EXPECT_TRUE(part.isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 0);
}

TEST_F(StoreFileTest, WrittenGameFilesReadBackAlike) {
    TDataRef room = doc.createObject(kRoomTable, TDataRef(), -1);
    // The name holds the five characters that XML escapes, so it reads back alike only if writer
    // and reader agree on escaping.
    room.setName("Hall \"&<>'");
    room.setInt(kRoomWidth, 320);
    TDataRef item = doc.createObject(kItemTable, room, kRoomItems);
    doc.createObject(kItemTable, item, kItemPart);
    item.setLink(kItemRoom, room);
    room.setLink(kRoomExit, room);
    ASSERT_TRUE(writeGameFile(doc.getStore(), dir.file("game.dat"), "secret"));
    TDocument copy;
    int version = 0;
    ASSERT_TRUE(copy.loadGame(dir.file("game.dat"), version, "secret", false));
    EXPECT_EQ(version, kVersion);
    const TDataRef room2 = object(copy, kRoomTable, 0);
    EXPECT_EQ(room2.getName(), "Hall \"&<>'");
    EXPECT_EQ(room2.getInt(kRoomWidth), 320);
    EXPECT_EQ(room2.getLink(kRoomExit), room2);
    EXPECT_EQ(object(copy, kItemTable, 0).getParent(), room2);
    EXPECT_EQ(object(copy, kItemTable, 1).getParent(), object(copy, kItemTable, 0));
}

TEST_F(StoreFileTest, TheNextIdPassesTheLargestIdRead) {
    struct Row {
        int newId;
        std::vector<int> ids;
        int next;
    };
    // Each row holds the newId in the file, the ids of the records and the id expected next. The
    // next id is the larger of newId and the largest id plus one, and not below 0: 5 with ids 3
    // and 7 gives 8, 9 with id 3 stays 9, -1 without records gives 0, and -5 with id 2 gives 3.
    const Row rows[] = {{5, {3, 7}, 8}, {9, {3}, 9}, {-1, {}, 0}, {-5, {2}, 3}};
    for (const Row& row : rows) {
        std::string records;
        for (int id : row.ids) records += itemXml(id);
        TDocument fresh;
        ASSERT_TRUE(
            loadGame(fresh, gameXml(table("Rooms", 0, 0, ""), table("Items", 1, row.newId, records))));
        const TDataRef created = fresh.createObject(kItemTable, TDataRef(), -1);
        EXPECT_EQ(created.getId().objectId, row.next);
        EXPECT_EQ(created.getOrder(), row.next);
    }
}

TEST_F(StoreFileTest, TheLargestIdDoesNotOverflow) {
    TLogCapture log;
    // No int follows INT_MAX, so the table has no id left to give; creating must answer null and
    // log it instead of wrapping round to a negative id.
    ASSERT_TRUE(loadGame(doc, gameXml(table("Rooms", 0, 0, ""), table("Items", 1, 0, itemXml(INT_MAX)))));
    EXPECT_TRUE(doc.createObject(kItemTable, TDataRef(), -1).isNull());
    EXPECT_TRUE(log.contains("TDataTable::create: no object id left in table Items"));
}

TEST_F(StoreFileTest, TheFileCannotRenumberATable) {
    TLogCapture log;
    // The table element lacks its tableId, which reads as -1. The load keeps the table's own index
    // 1, so the objects stay reachable, and logs the difference.
    const std::string items = "<Items newId=\"1\">" + itemXml(0) + "</Items>";
    ASSERT_TRUE(loadGame(doc, gameXml(table("Rooms", 0, 0, ""), items)));
    EXPECT_EQ(doc.getObjectCount(kItemTable), 1);
    EXPECT_EQ(object(doc, kItemTable, 0).getId().tableIndex, kItemTable);
    EXPECT_TRUE(log.contains("TDataTable::exchange: table Items has index 1, the file says -1"));
}

TEST_F(StoreFileTest, FilesCutShortFailToLoad) {
    const std::string rooms = table("Rooms", 0, 1, roomXml(0));
    const std::string full = gameXml(rooms, table("Items", 1, 1, itemXml(0)));
    // Cut behind a complete record, so the missing end of the table is enough to fail the load.
    const std::string afterRecord = full.substr(0, full.find("</Items>"));
    const std::string noRootEnd = gameXml(rooms, table("Items", 1, 1, itemXml(0)), false);
    ASSERT_TRUE(loadGame(doc, full));
    {
        TLogCapture log;
        EXPECT_FALSE(loadGame(doc, afterRecord));
        EXPECT_TRUE(log.contains("Problem reading from table 1 Items\n"));
    }
    {
        TLogCapture log;
        EXPECT_FALSE(loadGame(doc, noRootEnd));
        EXPECT_TRUE(
            log.contains("TDataStore::load: the file ends before its last element KorvantineAdventure\n"));
    }
    // Gives the Saves table a record, so that the cut before its end tag also falls behind a
    // complete one.
    TDataRef(object(doc, kRoomTable, 0)).newSavedObject(kSaveTable);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));
    const std::string save = dir.read("save.dat");
    dir.write("cut.dat", save.substr(0, save.find("</Saves>")));
    TLogCapture log;
    EXPECT_FALSE(loadSave(doc, "cut.dat"));
    EXPECT_TRUE(log.contains("Problem reading from table 2 Saves\n"));
}

TEST_F(StoreFileTest, DuplicateIdsFindTheFirstInTableOrder) {
    // Item 3 three times (values 30, 31, 32); the room refers to item 3.
    std::string items;
    // Item 5 goes in after the first item 3, so the table order is 3, 5, 3, 3 and the duplicates
    // are neither sorted nor all adjacent.
    for (int value : {30, 31, 32}) {
        std::string record = itemXml(3);
        // The searched text is 13 characters long, quotes included, so the replacement takes out
        // exactly that attribute.
        record.replace(record.find("ItemValue=\"3\""), 13, "ItemValue=\"" + num(value) + "\"");
        items += record + (value == 30 ? itemXml(5) : "");
    }
    const std::string rooms = table("Rooms", 0, 1, roomXml(0, link("Link", false, 3, 1)));
    ASSERT_TRUE(loadGame(doc, gameXml(rooms, table("Items", 1, 6, items))));
    TDataRefList linked;
    object(doc, kRoomTable, 0).getLinkList(kRoomItems, linked);
    ASSERT_EQ(linked.count(), 1);
    EXPECT_EQ(linked.at(0).getInt(kItemValue), 30);
    // Each deletion brings the next duplicate to light, in table order: 30, then 31, then 32.
    for (int value : {30, 31, 32}) {
        TDataRef first = object(doc, kItemTable, 3);
        EXPECT_EQ(first.getInt(kItemValue), value);
        first.deleteObject();
    }
    EXPECT_TRUE(object(doc, kItemTable, 3).isNull());
    EXPECT_FALSE(object(doc, kItemTable, 5).isNull());
}

TEST_F(StoreFileTest, MissingFilesAndBrokenRecordsFail) {
    TLogCapture log;
    int version = 0;
    EXPECT_FALSE(doc.loadGame(dir.file("none.dat"), version, "", false));
    EXPECT_TRUE(log.contains("TDataStore::load: cannot read "));
    // This room has nothing but an id; without the elements a game file holds for a room, reading
    // fails in table 0.
    EXPECT_FALSE(
        loadGame(doc, gameXml(table("Rooms", 0, 1, "<Room id=\"0\"></Room>"), table("Items", 1, 0, ""))));
    EXPECT_TRUE(log.contains("Problem reading from table 0 Rooms\n"));
}

TEST_F(StoreFileTest, TheProgressHookRunsBeforeEveryFifthTableAndIsRemoved) {
    // Adds tables 3 to 26, which makes 27 with the three of the schema.
    for (int extra = 3; extra < 27; ++extra) {
        TTableDef empty(kSave, extra, 1, -1);
        doc.addTable(kSaves, extra, empty);
    }
    // One record per table, so the hook sees how many tables were read before it.
    std::string tables = table("Rooms", 0, 1, roomXml(0)) + table("Items", 1, 1, itemXml(0));
    for (int extra = 3; extra < 27; ++extra)
        tables += table("Saves", extra, 1, "<Save id=\"0\" order=\"0\" name=\"S\"></Save>");
    const std::string path = dir.write("game.dat", gameXml(tables, ""));
    std::vector<int> calls;
    // The hook records how many objects were read so far. Before positions 0, 5, 10, 15 and 20
    // that is 0, 4, 9, 14 and 19: five positions bring only four objects at first, because
    // position 2 has no record in the game file.
    doc.setProgressCallback([&] {
        int read = 0;
        for (int index = 0; index < 27; ++index) read += doc.getObjectCount(index);
        calls.push_back(read);
    });
    int version = 0;
    ASSERT_TRUE(doc.loadGame(path, version, "", false));
    // The save-only table at position 2 counts although a game file does not hold it.
    EXPECT_EQ(calls, (std::vector<int>{0, 4, 9, 14, 19}));
    // The hook is not set again, and the second load adds no call, so the first load must have
    // removed it.
    ASSERT_TRUE(doc.loadGame(path, version, "", false));
    EXPECT_EQ(calls.size(), 5u);
    doc.setProgressCallback([&] { calls.push_back(0); });
    // The failing load calls the new hook once, which makes the sixth entry, and must remove it
    // too, since the good load that follows adds none.
    EXPECT_FALSE(doc.loadGame(dir.write("bad.dat", gameXml("<Rooms>", "")), version, "", false));
    ASSERT_TRUE(doc.loadGame(path, version, "", false));
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(StoreFileTest, OwnershipLoopsAreTakenAsReferringLinks) {
    TLogCapture log;
    // Item 0 owns 1, 1 owns 0, 2 owns itself.
    const std::string items =
        table("Items", 1, 3,
              itemXml(0, link("ItemPart", true, 1, 1)) + itemXml(1, link("ItemPart", true, 0, 1)) +
                  itemXml(2, link("ItemPart", true, 2, 1)));
    ASSERT_TRUE(loadGame(doc, gameXml(table("Rooms", 0, 0, ""), items)));
    EXPECT_TRUE(log.contains("cannot be owned through field ItemPart; the link is taken as not owned"));
    const TDataRef zero = object(doc, kItemTable, 0);
    const TDataRef one = object(doc, kItemTable, 1);
    const TDataRef two = object(doc, kItemTable, 2);
    // The claim of item 0 on item 1 stands. The claim of 1 on 0 would close a loop, so it becomes
    // a mere referring link and item 0 falls to the root.
    EXPECT_EQ(one.getParent(), zero);
    EXPECT_EQ(zero.getParent(), doc.getRoot());
    EXPECT_TRUE(zero.getNode()->getGroup()->hasReferrer(one, kItemPart));
    EXPECT_TRUE(two.getNode()->getGroup()->hasReferrer(two, kItemPart));
    TDataRefList owned;
    TDataRefList referrers;
    bool veto = false;
    TDataRef(zero).collectDependents(owned, referrers, -10, veto);
    // Item 1 is the sole dependent; following the refused link as owned would lead back to item 0.
    EXPECT_EQ(owned.count(), 1);
    TDataRef(zero).deleteObject();
    EXPECT_TRUE(one.isNull());
    EXPECT_FALSE(two.isNull());
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));
}

TEST_F(StoreFileTest, AListOwnsEachTargetOnce) {
    // Each item lists the next one twice as owned: taken as two owned links, copies and
    // dependents would double at every level.
    constexpr int kLength = 12;
    std::string records;
    for (int id = 0; id < kLength; ++id) {
        std::string record = itemXml(id);
        if (id + 1 < kLength) {
            const std::string empty = "<ItemFriends></ItemFriends>";
            const std::string twice = link("Link", true, id + 1, 1) + link("Link", true, id + 1, 1);
            record.replace(record.find(empty), empty.size(), "<ItemFriends>" + twice + "</ItemFriends>");
        }
        records += record;
    }
    TLogCapture log;
    ASSERT_TRUE(loadGame(doc, gameXml(table("Rooms", 0, 0, ""), table("Items", 1, kLength, records))));
    EXPECT_TRUE(log.contains("cannot be owned through field ItemFriends; the link is taken as not owned"));
    TDataRef top = object(doc, kItemTable, 0);
    const TDataRef next = object(doc, kItemTable, 1);
    // The second, refused link is kept as a referring one, so item 1 has item 0 both as owner and
    // as referrer.
    EXPECT_TRUE(next.getNode()->getGroup()->hasReferrer(top, kItemFriends));
    TDataRefList owned;
    TDataRefList referrers;
    bool veto = false;
    top.collectDependents(owned, referrers, -10, veto);
    // The chain has 11 items below the top. With both links of each pair taken as owned, the walk
    // would meet 2 + 4 + 8 and so on up to 2048, in all 4094.
    EXPECT_EQ(owned.count(), kLength - 1);
    // The copy takes the whole chain along, 12 items more, and deleting the original afterwards
    // leaves just the copies.
    doc.copyObject(top, true);
    EXPECT_EQ(doc.getObjectCount(kItemTable), 2 * kLength);
    top.deleteObject();
    EXPECT_EQ(doc.getObjectCount(kItemTable), kLength);
}

TEST_F(StoreFileTest, ALongListOwnsEachTargetOnce) {
    // Repeats of a target claimed early in the list and of one claimed late in a long list.
    constexpr int kItems = 40;
    std::string owned;
    std::string items;
    for (int id = 0; id < kItems; ++id) {
        owned += link("Link", true, id, 1);
        items += itemXml(id);
    }
    // The list now holds 43 links to 40 items; the repeats are of the first, the last and one in
    // between.
    for (const int repeated : {0, kItems - 1, 17}) owned += link("Link", true, repeated, 1);
    TLogCapture log;
    ASSERT_TRUE(
        loadGame(doc, gameXml(table("Rooms", 0, 1, roomXml(0, owned)), table("Items", 1, kItems, items))));
    const TDataRef room = object(doc, kRoomTable, 0);
    for (const int repeated : {0, kItems - 1, 17}) {
        EXPECT_TRUE(log.contains(
            "object " + num(repeated) +
            " of table 1 cannot be owned through field RoomItems; the link is taken as not owned"));
        EXPECT_TRUE(object(doc, kItemTable, repeated).getNode()->getGroup()->hasReferrer(room, kRoomItems));
    }
    // Item 1 is listed once, so a message about it would mean that a first claim was refused. The
    // words after the number keep this from matching object 17.
    EXPECT_FALSE(log.contains("object 1 of table 1"));
    for (int id = 0; id < kItems; ++id) EXPECT_EQ(object(doc, kItemTable, id).getParent(), room) << id;
    TDataRefList dependents;
    TDataRefList referrers;
    bool veto = false;
    TDataRef(room).collectDependents(dependents, referrers, 1, veto);
    EXPECT_EQ(dependents.count(), kItems);
}

TEST_F(StoreFileTest, OwnershipChainsFromFilesStayWithinTheDepthLimit) {
    // Has to be longer than kMaxOwnershipDepth allows, or no link would be refused and the log
    // would stay empty.
    constexpr int kLength = 2600;
    // With the top first, each owner stands in the file before what it owns; the other way round
    // the chain is listed from its lower end. The limit must hold in both cases, so the depth
    // below a link matters as much as the depth above it.
    for (const bool topFirst : {true, false}) {
        std::string records;
        for (int step = 0; step < kLength; ++step) {
            const int id = topFirst ? step : kLength - 1 - step;
            records += itemXml(
                id, id + 1 < kLength ? link("ItemPart", true, id + 1, 1) : link("ItemPart", false, -1, -1));
        }
        TDocument chain;
        TLogCapture log;
        ASSERT_TRUE(loadGame(chain, gameXml(table("Rooms", 0, 0, ""), table("Items", 1, kLength, records))));
        EXPECT_FALSE(log.text().empty());
        int deepest = 0;
        for (int id = 0; id < kLength; ++id) {
            int depth = 0;
            // The walk counts the item itself and its owners up to the root, so depth - 1 is the
            // number of owners above the item.
            for (TDataRef up = object(chain, kItemTable, id); !up.isNull(); up = up.getParent()) ++depth;
            deepest = std::max(deepest, depth - 1);
        }
        EXPECT_LE(deepest, TDataStore::kMaxOwnershipDepth) << topFirst;
        TDataRef(object(chain, kItemTable, 0)).deleteObject();
    }
}

TEST_F(StoreFileTest, SaveFilesStartWithTheHeaderAndHoldSaveState) {
    TDataRef room = doc.createObject(kRoomTable, TDataRef(), -1);
    room.setInt(kRoomWidth, 7);
    room.newSavedObject(kSaveTable).setInt(kSaveCounter, 3);
    TDataRef(doc.getRoot()).setLink(kCurrentRoom, room);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));
    const std::string bytes = dir.read("save.dat");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(bytes.rfind(kHeader + "<SaveGame version = \"42\">\r\n\t<Game id = \"1\" order = \"1\"", 0),
              0u);
    // The title is data of the game file and must not appear in a save, while the room's width
    // must.
    EXPECT_EQ(bytes.find("Title"), std::string::npos);
    EXPECT_NE(bytes.find("<Saves newId = \"1\" tableId = \"2\">"), std::string::npos);
    EXPECT_NE(bytes.find("RoomWidth = \"7\""), std::string::npos);
    EXPECT_NE(bytes.find("</SaveGame>\r\n"), std::string::npos);
}

TEST_F(StoreFileTest, SavesReportFilesThatCannotBeWritten) {
    TLogCapture log;
    EXPECT_FALSE(doc.saveSaveGame(dir.file("missing/save.dat"), ""));
    EXPECT_TRUE(log.contains("TDataStore::save: cannot create "));
}

TEST_F(StoreFileTest, ASaveOverlaysTheLoadedGame) {
    const std::string game =
        gameXml(table("Rooms", 0, 2, roomXml(0) + roomXml(1)), table("Items", 1, 1, itemXml(0)));
    ASSERT_TRUE(loadGame(doc, game));
    TDataRef hall = object(doc, kRoomTable, 0);
    // The game file gives this room width 0 and order 0, so 99 and 5 in the fresh document can
    // come only from the save.
    hall.setInt(kRoomWidth, 99);
    hall.setOrder(5);
    TDataRef(object(doc, kItemTable, 0)).setLink(kItemRoom, hall);
    hall.newSavedObject(kSaveTable).setInt(kSaveCounter, 4);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));

    TDocument fresh;
    ASSERT_TRUE(loadGame(fresh, game));
    ASSERT_TRUE(loadSave(fresh, "save.dat"));
    const TDataRef hall2 = object(fresh, kRoomTable, 0);
    EXPECT_EQ(hall2.getInt(kRoomWidth), 99);
    EXPECT_EQ(hall2.getOrder(), 5);
    EXPECT_EQ(hall2.getName(), "R0");
    EXPECT_EQ(object(fresh, kItemTable, 0).getLink(kItemRoom), hall2);
    const TDataRef saved = TDataRef(hall2).findSavedObject(kSaveTable);
    EXPECT_EQ(saved.getInt(kSaveCounter), 4);
    EXPECT_EQ(fresh.getObjectCount(kSaveTable), 1);
    // Loading the same save again must replace the saved object, not add a second one.
    ASSERT_TRUE(loadSave(fresh, "save.dat"));
    EXPECT_EQ(fresh.getObjectCount(kSaveTable), 1);
}

TEST_F(StoreFileTest, UnknownSaveRecordsAreAddedOnlyToSaveTables) {
    ASSERT_TRUE(loadGame(doc, gameXml(table("Rooms", 0, 1, roomXml(0)), table("Items", 1, 0, ""))));
    const std::string save =
        kHeader + "<SaveGame version=\"42\"><Game id=\"1\" order=\"1\" name=\"G\">" +
        link("CurrentRoom", false, 0, 0) + "<BackgroundItems></BackgroundItems></Game>" +
        table("Rooms", 0, 9,
              "<Room id=\"8\" order=\"8\" name=\"gone\" RoomWidth=\"1\" Visited=\"T\"><RoomItems>" +
                  link("Link", false, 0, 0) + link("Link", false, 0, 0) + "</RoomItems></Room>" +
                  "<Room id=\"0\" order=\"3\" name=\"R0\" RoomWidth=\"5\" Visited=\"T\"></Room>") +
        table("Items", 1, 0, "") +
        table("Saves", 2, 8,
              "<Save id=\"7\" order=\"7\" name=\"S\" SaveCounter=\"2\">" + link("SavedObject", false, 0, 0) +
                  "</Save>") +
        "</SaveGame>";
    dir.write("save.dat", save);
    // Room 8 is not in the game, so its record, list included, is read past and the room behind it
    // is still found. Record 7 of Saves is just as unknown, but that table takes it in.
    ASSERT_TRUE(loadSave(doc, "save.dat"));
    EXPECT_EQ(doc.getObjectCount(kRoomTable), 1);
    const TDataRef room = object(doc, kRoomTable, 0);
    EXPECT_EQ(room.getInt(kRoomWidth), 5);
    EXPECT_TRUE(room.getBool(kVisited));
    EXPECT_EQ(room.getOrder(), 3);
    EXPECT_EQ(doc.getRoot().getLink(kCurrentRoom), room);
    const TDataRef saved = object(doc, kSaveTable, 7);
    EXPECT_EQ(saved.getInt(kSaveCounter), 2);
    EXPECT_EQ(saved.getLink(kSavedObject), room);
}

TEST_F(StoreFileTest, SaveRecordsOfDeletedObjectsAreDroppedWhenLinksResolve) {
    TDataRef room = doc.createObject(kRoomTable, TDataRef(), -1);
    TDataRef gone = doc.createObject(kRoomTable, TDataRef(), -1);
    room.newSavedObject(kSaveTable);
    gone.newSavedObject(kSaveTable);
    gone.deleteObject();
    // One of the two saved objects has lost its room; once the links are resolved, just the one of
    // the remaining room is left.
    doc.getStore().resolveAllLinks();
    EXPECT_EQ(doc.getObjectCount(kSaveTable), 1);
}

TEST_F(StoreFileTest, LoadingASaveLeavesNoStaleBackLinks) {
    const std::string game = gameXml(table("Rooms", 0, 2, roomXml(0) + roomXml(1)), table("Items", 1, 0, ""));
    ASSERT_TRUE(loadGame(doc, game));
    // These references are taken once and used across all the loads below, so a save must update
    // the objects in place rather than create them anew.
    TDataRef root = doc.getRoot();
    const TDataRef a = object(doc, kRoomTable, 0);
    const TDataRef b = object(doc, kRoomTable, 1);
    root.setLink(kCurrentRoom, a);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("first.dat"), ""));
    root.setLink(kCurrentRoom, b);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("second.dat"), ""));
    // The root links to b at this moment. Putting a in its place must also drop the root from the
    // referrers of b, or b would keep a back-link with no link behind it.
    ASSERT_TRUE(loadSave(doc, "first.dat"));
    EXPECT_EQ(root.getLink(kCurrentRoom), a);
    EXPECT_FALSE(b.getNode()->getGroup()->hasReferrer(root, kCurrentRoom));
    EXPECT_TRUE(root.setLink(kCurrentRoom, b));
    ASSERT_TRUE(doc.saveSaveGame(dir.file("third.dat"), ""));
    ASSERT_TRUE(loadSave(doc, "first.dat"));
    ASSERT_TRUE(loadSave(doc, "third.dat"));
    EXPECT_EQ(root.getLink(kCurrentRoom), b);
}

TEST_F(StoreFileTest, SaveOnlyListsOfTheRootReadBackOnce) {
    TDataRef root = doc.getRoot();
    const TDataRef item = doc.createObject(kItemTable, TDataRef(), -1);
    root.setLink(kBackgroundItems, item);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));
    ASSERT_TRUE(loadSave(doc, "save.dat"));
    // Loaded twice on purpose: a list that was added to instead of replaced would hold the item
    // two times.
    ASSERT_TRUE(loadSave(doc, "save.dat"));
    TDataRefList list;
    root.getLinkList(kBackgroundItems, list);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0), item);
}

TEST_F(StoreFileTest, LinksToDeletedObjectsAreLeftOutOrWrittenEmpty) {
    TDataRef root = doc.getRoot();
    TDataRef kept = doc.createObject(kItemTable, TDataRef(), -1);
    TDataRef doomed = doc.createObject(kItemTable, TDataRef(), -1);
    TDataRef room = doc.createObject(kRoomTable, TDataRef(), -1);
    root.setLink(kBackgroundItems, kept);
    root.setLink(kBackgroundItems, doomed);
    root.setLink(kCurrentRoom, room);
    // Deleted after linking, so the root still holds links to both objects when the save is
    // written.
    doomed.deleteObject();
    room.deleteObject();
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));
    // The single link to the deleted room is written in its empty form, whereas a dead entry of a
    // list is left out altogether.
    EXPECT_NE(dir.read("save.dat").find("<CurrentRoom parentLink = \"F\" id = \"-1\" tableId = \"-1\" />"),
              std::string::npos);
    ASSERT_TRUE(loadSave(doc, "save.dat"));
    TDataRefList list;
    root.getLinkList(kBackgroundItems, list);
    // The dead link stays in memory (setLinks keeps it) and is never written.
    ASSERT_EQ(list.count(), 2);
    EXPECT_TRUE(list.at(0).isNull());
    EXPECT_EQ(list.at(1), kept);
    EXPECT_TRUE(root.getLink(kCurrentRoom).isNull());
}

TEST_F(StoreFileTest, LinksKnownOnlyByIdTravelAsStoredIds) {
    TDataRef root = doc.getRoot();
    TData* value = nullptr;
    ASSERT_TRUE(root.getNode()->getGroup()->find(kCurrentRoom, value));
    // Put straight into the stored value, because the link names id 3 of table 7 without any
    // object to point at.
    value->v_type<t_link>() = t_link(TObjectId(3, 7, -1, -1), kCurrentRoom, 1);
    ASSERT_TRUE(doc.saveSaveGame(dir.file("save.dat"), ""));
    // Such a link is written with a version of -2 and its tableId before its id, unlike the links
    // written for objects.
    EXPECT_NE(dir.read("save.dat")
                  .find("<CurrentRoom parentLink = \"T\" version = \"-2\" tableId = \"7\" id = \"3\" />"),
              std::string::npos);
    TDocument other;
    ASSERT_TRUE(loadSave(other, "save.dat"));
    TData* read = nullptr;
    ASSERT_TRUE(other.getRoot().getNode()->getGroup()->find(kCurrentRoom, read));
    EXPECT_EQ(read->c_type<t_link>().getTargetId(), TObjectId(3, 7, -1, -1));
    // The id survives the trip, but there is still no object for it.
    EXPECT_TRUE(read->c_type<t_link>().getRef().isNull());
}

TEST_F(StoreFileTest, ARecordWithoutIdGetsIdMinusOne) {
    std::string record = roomXml(0);
    // Removes seven characters, the leading space included, so the tag stays well formed.
    record.erase(record.find(" id=\"0\""), 7);
    ASSERT_TRUE(loadGame(doc, gameXml(table("Rooms", 0, 0, record), table("Items", 1, 0, ""))));
    TDataRefList rooms;
    doc.getTableObjects(kRoomTable, rooms, false);
    ASSERT_EQ(rooms.count(), 1);
    EXPECT_EQ(rooms.at(0).getId().objectId, -1);
    // The largest id read is -1, so the next one is 0, and the nameless record does not disturb
    // the numbering.
    EXPECT_EQ(doc.createObject(kRoomTable, TDataRef(), -1).getId().objectId, 0);
}

}  // namespace

namespace {

TEST_F(StoreFileTest, AFailedLoadAnswersTheLoggedLineThatSaysWhy) {
    const std::string rooms = table("Rooms", 0, 1, roomXml(0));
    const std::string full = gameXml(rooms, table("Items", 1, 1, itemXml(0)));
    const std::string game = dir.write("game.dat", full);
    // Each row pairs a damaged file with the exact reason that load has to answer, from a missing
    // file to an unsupported version.
    const struct {
        const char* what;
        std::string path;
        std::string reason;
    } rows[] = {
        {"missing", dir.file("none.dat"), "TDataStore::load: cannot read " + dir.file("none.dat")},
        {"not XML", dir.write("text.dat", "hello"),
         "TDataStore::load: " + dir.file("text.dat") +
             " does not begin with the element KorvantineAdventure"},
        {"cut in a record", dir.write("cut.dat", full.substr(0, full.find("<ItemSpot"))),
         "XML Error line 2: the file ends; expected ItemSpot"},
        {"no root end", dir.write("open.dat", full.substr(0, full.find("</KorvantineAdventure>"))),
         "XML Error line 2: the file ends; expected end of KorvantineAdventure"},
        {"mis-nested", dir.write("nested.dat", gameXml(rooms, "<Items newId=\"1\" tableId=\"1\"></Rooms>")),
         "XML Error line 2: expected Item instead of KorvantineAdventure"},
        {"version 0", dir.write("v0.dat", "<KorvantineAdventure version=\"0\">"),
         "TDataStore::load: unsupported format version 0 in " + dir.file("v0.dat")},
        {"version 1.500000", dir.write("vf.dat", "<KorvantineAdventure version=\"1.500000\">"),
         "TDataStore::load: unsupported format version 1.500000 in " + dir.file("vf.dat")},
    };
    for (const auto& row : rows) {
        TLogCapture log;
        const TLoadResult result = doc.getStore().load(row.path, "", TFileRole::Game, TReadExtent::Whole);
        EXPECT_FALSE(result.loaded) << row.what;
        EXPECT_EQ(result.failure, row.reason) << row.what;
        // The answer must also stand in the log; the line break shows that the reason reaches to
        // the end of its line.
        EXPECT_TRUE(log.contains(result.failure + "\n")) << row.what << ": " << log.text();
    }
    // The same document takes the intact file after seven failed loads, so a failure must leave it
    // usable. On success the reason is empty.
    const TLoadResult loaded = doc.getStore().load(game, "", TFileRole::Game, TReadExtent::Whole);
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.version, 42);
    EXPECT_EQ(loaded.failure, "");
}

}  // namespace
