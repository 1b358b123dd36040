/*
 * Checks the field container behind a stored object: writing values, setting and removing links,
 * recording referrers, and destroying owned objects. Tests create objects through a small document
 * and then call the container directly, so its own return values and log texts are under test,
 * while results are mostly read back through the reference class. The fixture is built anew for
 * each test, so object counts start from an empty document.
 */
#include <gtest/gtest.h>

#include "ThreeTableSchema.h"
#include "store/DataGroup.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "support/LogCapture.h"

namespace {

using namespace three;

class DataGroupTest : public ::testing::Test {
protected:
    TDataRef makeRoom() { return doc.createObject(kRoomTable, TDataRef(), -1); }
    // With the default arguments the item is a top-level object. Given a parent and a field, it is
    // created under that field as an owned object, which is what the destruction tests rely on.
    TDataRef makeItem(const TDataRef& parent = TDataRef(), int field = -1) {
        return doc.createObject(kItemTable, parent, field);
    }
    // There is no null check, so the reference must point to a live object.
    static TDataGroup& group(const TDataRef& ref) { return *ref.getNode()->getGroup(); }

    TDocument doc;
};

TEST_F(DataGroupTest, SetAnswersWhetherTheStoredValueChanged) {
    const TDataRef item = makeItem();
    struct Row {
        TData value;
        bool changed;
        int stored;
    };
    // The rows run in order on the same item, so each one starts from the value the row before
    // left behind: -1 equals the default, 7 is a change, the second 7 is not, and the float is
    // refused with 7 still stored.
    const Row rows[] = {
        {TData(int32_t{-1}), false, -1},  // the default
        {TData(int32_t{7}), true, 7},
        {TData(int32_t{7}), false, 7},
        {TData(7.5f), false, 7},  // another type code stores nothing
    };
    for (const Row& row : rows) {
        EXPECT_EQ(group(item).set(kItemValue, row.value), row.changed);
        EXPECT_EQ(item.getInt(kItemValue), row.stored);
    }
}

TEST_F(DataGroupTest, NewAndResetObjectsAreUnnamedAndResetDropsDefinitionDefaults) {
    const TDataRef room = makeRoom();
    EXPECT_EQ(room.getName(), "Unbenannt");
    EXPECT_TRUE(room.getBool(kRoomLit));
    room.getNode()->getGroup()->setName("Hall");
    group(room).set(kRoomWidth, TData(int32_t{9}));
    room.getNode()->reset();
    EXPECT_EQ(room.getName(), "Unbenannt");
    // The table definition lights a new room, but reset falls back to the plain default of the
    // type, so true becomes false here.
    EXPECT_FALSE(room.getBool(kRoomLit));
    EXPECT_EQ(room.getInt(kRoomWidth), -1);
}

TEST_F(DataGroupTest, MissingFieldsAreLoggedWithIdAndName) {
    TLogCapture log;
    const TDataRef room = makeRoom();
    // A missing field still yields a value object to read, recognisable by type -1 and no content.
    const TData& value = group(room).getValue(kItemValue);
    EXPECT_EQ(value.getType(), -1);
    EXPECT_FALSE(value.hasValue());
    EXPECT_TRUE(log.contains("TDataGroup::find_const - field not found 66 ItemValue\n"));
    EXPECT_FALSE(group(room).set(kItemValue, TData(int32_t{1})));
    // The writing path logs under a different function name than the reading path, so the two
    // texts must be matched separately.
    EXPECT_TRUE(log.contains("TDataGroup::find - field not found 66 ItemValue\n"));
}

TEST_F(DataGroupTest, SetLinkReplacesSingleLinksAndAppendsToLists) {
    const TDataRef room = makeRoom();
    const TDataRef exit = makeRoom();
    const TDataRef other = makeRoom();
    EXPECT_TRUE(group(room).setLink(kRoomExit, exit, 0));
    EXPECT_FALSE(group(room).setLink(kRoomExit, exit, 0));
    EXPECT_TRUE(group(room).setLink(kRoomExit, other, 0));
    EXPECT_EQ(room.getLink(kRoomExit), other);
    // The width field holds no link, so the call is refused.
    EXPECT_FALSE(group(room).setLink(kRoomWidth, other, 0));

    const TDataRef item = makeItem();
    EXPECT_TRUE(group(room).setLink(kRoomItems, item, 0));
    // Lists accept the same target twice, unlike the single link above, where repeating the target
    // answers false.
    EXPECT_TRUE(group(room).setLink(kRoomItems, item, 0));
    EXPECT_EQ(room.getCount(kRoomItems), 2);
}

TEST_F(DataGroupTest, RemoveLinkClearsASingleLinkWhateverTargetIsGiven) {
    const TDataRef room = makeRoom();
    const TDataRef exit = makeRoom();
    group(room).setLink(kRoomExit, exit, 0);
    // The argument is a new room that was not linked, and the exit is cleared all the same.
    EXPECT_TRUE(group(room).removeLink(kRoomExit, makeRoom()));
    EXPECT_TRUE(room.getLink(kRoomExit).isNull());

    const TDataRef item = makeItem();
    group(room).setLink(kRoomItems, item, 0);
    group(room).setLink(kRoomItems, item, 0);
    // The item is in the list twice, and one call takes out one entry, leaving 1.
    EXPECT_TRUE(group(room).removeLink(kRoomItems, item));
    EXPECT_EQ(room.getCount(kRoomItems), 1);
}

TEST_F(DataGroupTest, KeepsEachReferrerPairOnce) {
    const TDataRef room = makeRoom();
    const TDataRef item = makeItem();
    EXPECT_TRUE(group(room).addReferrer(item, kItemRoom));
    EXPECT_FALSE(group(room).addReferrer(item, kItemRoom));
    // A referrer entry is identified by object and field together, so the same item counts again
    // under another field.
    EXPECT_TRUE(group(room).addReferrer(item, kItemPart));
    EXPECT_EQ(group(room).getReferrerLinks().size(), 2u);
    EXPECT_TRUE(group(room).removeReferrer(item, kItemRoom));
    EXPECT_FALSE(group(room).removeReferrer(item, kItemRoom));
    EXPECT_EQ(group(room).getReferrerLinks().size(), 1u);
}

TEST_F(DataGroupTest, CollectReferrersSkipsDeletedReferrersAndOwnSubObjects) {
    const TDataRef room = makeRoom();
    TDataRef live = makeItem();
    TDataRef dead = makeItem();
    TDataRef own = makeItem(room, kRoomItems);
    live.setLink(kItemRoom, room);
    dead.setLink(kItemRoom, room);
    own.setLink(kItemRoom, room);
    dead.deleteObject();
    TDataRefList referrers;
    // Three items link to the room. The deleted one drops out, and so does the one created under
    // the room itself, which leaves one.
    EXPECT_TRUE(group(room).collectReferrers(referrers));
    ASSERT_EQ(referrers.count(), 1);
    EXPECT_EQ(referrers.at(0), live);
}

TEST_F(DataGroupTest, ManyReferrersComeAndGoInRecordingOrder) {
    const TDataRef room = makeRoom();
    std::vector<TDataRef> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(makeItem());
        items.back().setLink(kItemRoom, room);
    }
    for (int i = 0; i < 100; i += 2) items[static_cast<size_t>(i)].deleteObject();
    for (int i = 1; i < 60; i += 2) items[static_cast<size_t>(i)].clearLink(kItemRoom);
    // Deleting the even indexes removes 50 entries and clearing odd indexes 1 to 59 removes 30
    // more. The 20 left are items 61, 63 and so on up to 99, still in the order they were linked.
    const std::vector<t_link> links = group(room).getReferrerLinks();
    ASSERT_EQ(links.size(), 20u);
    for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i].getRef(), items[61 + 2 * i]);
}

TEST_F(DataGroupTest, SetLinkOnAValuelessFieldIsLogged) {
    TTableDef odd(kRoom, 5, 1, -1);
    // A field of type none has no value that could hold a link, which leads setLink into its
    // logged failure.
    odd.addField(TFieldDef(kRoomExit, kDataNone, 1, -1));
    doc.addTable(kRooms + 100, 5, odd);
    const TDataRef object = doc.createObject(5, TDataRef(), -1);
    TLogCapture log;
    EXPECT_FALSE(group(object).setLink(kRoomExit, makeRoom(), 0));
    EXPECT_TRUE(log.contains("TDataGroup::setLink value is NULL 64 RoomExit\n"));
}

TEST_F(DataGroupTest, DestroyingAnObjectTakesItsOwnedTreeAlong) {
    TDataRef room = makeRoom();
    const TDataRef a = makeItem(room, kRoomItems);
    const TDataRef b = makeItem(room, kRoomItems);
    const TDataRef a1 = makeItem(a, kItemPart);
    const TDataRef a2 = makeItem(a1, kItemPart);
    const TDataRef a3 = makeItem(a2, kItemPart);
    // The five items are a, b, a1, a2 and a3; the room is counted in its own table.
    ASSERT_EQ(doc.getObjectCount(kItemTable), 5);
    doc.getStore().clear();
    for (const TDataRef& ref : {room, a, b, a1, a2, a3}) EXPECT_TRUE(ref.isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 0);
}

TEST_F(DataGroupTest, CreatingUnderAnOwnedSingleLinkDeletesTheReplacedObject) {
    const TDataRef item = makeItem();
    const TDataRef first = makeItem(item, kItemPart);
    // The part field holds one link, so creating the second part displaces the first and deletes
    // it. The item and the second part remain, hence the count of 2.
    const TDataRef second = makeItem(item, kItemPart);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(item.getLink(kItemPart), second);
    EXPECT_EQ(doc.getObjectCount(kItemTable), 2);
}

}  // namespace
