/*
 * Exercises a document's object store: creating, linking, ordering, saving and deleting objects,
 * and what references answer once their object or document is gone. Each test starts from a fresh
 * document in the fixture, so object ids begin at 0 and tests share no objects. Objects are
 * handled through TDataRef, which reads as null after its object is deleted. Links are checked
 * from both ends, the field of the referring object and the referrer entry in the target, because
 * the store has to keep the two in step. Log texts are compared literally.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ThreeTableSchema.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "support/LogCapture.h"

namespace {

using namespace three;

class DataStoreTest : public ::testing::Test {
protected:
    // A null parent with field -1 makes a free-standing object, so a test that counts owned
    // objects or list entries sees only what it hung there itself.
    TDataRef makeRoom() { return doc.createObject(kRoomTable, TDataRef(), -1); }
    TDataRef makeItem(const TDataRef& parent = TDataRef(), int field = -1) {
        return doc.createObject(kItemTable, parent, field);
    }
    TDataStore& store() { return doc.getStore(); }

    TDocument doc;
};

// The table id alone decides that a table is a duplicate. The refused definition names its records
// kItem, so finding kRoom afterwards proves that the first definition was not overwritten.
TEST_F(DataStoreTest, AddingATableTwiceKeepsTheFirstDefinition) {
    TLogCapture log;
    TTableDef other(kItem, kRoomTable, 1, -1);
    EXPECT_FALSE(store().addTable(kItems, kRoomTable, other));
    EXPECT_EQ(log.text(), "TDataStore::addTable: table is already existing\n");
    EXPECT_EQ(store().tableCount(), 3);
    TDataTable* rooms = nullptr;
    ASSERT_TRUE(store().getTable(kRoomTable, rooms));
    EXPECT_EQ(rooms->getDefinition().getRecordNameId(), kRoom);
}

TEST_F(DataStoreTest, MissingTablesAreLogged) {
    TLogCapture log;
    TDataRefList list;
    // Table 9 is not registered. Creating answers a null reference, listing answers false and
    // counting answers -1, which keeps a missing table apart from an empty one with count 0.
    // Counting goes through the const lookup, hence the different third log line.
    EXPECT_TRUE(doc.createObject(9, TDataRef(), -1).isNull());
    EXPECT_FALSE(doc.getTableObjects(9, list, false));
    EXPECT_EQ(doc.getObjectCount(9), -1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"TDataStore::getTable: table is not existing",
                                                     "TDataStore::getTable: table is not existing",
                                                     "TDataStore::getTableConst: table is not existing"}));
}

TEST_F(DataStoreTest, CreatedObjectsTakeTheNextIdAsIdAndOrder) {
    int hookRuns = 0;
    TTableDef hooked = roomDefinition();
    // The hook receives the new record before createObject returns, so the width of 640 is already
    // there when the caller gets the reference.
    hooked.setNewRecordCallback([&](TDataRef& record) {
        ++hookRuns;
        record.setInt(kRoomWidth, 640);
    });
    store().addTable(kRooms + 200, 7, hooked);
    const TDataRef first = doc.createObject(7, TDataRef(), -1);
    const TDataRef second = doc.createObject(7, TDataRef(), -1);
    // The first object in a table gets id 0 and order 0, the second id 1 and order 1. The id also
    // carries the table and the store.
    EXPECT_EQ(first.getId(), TObjectId(0, 7, store().getStoreId(), 0));
    EXPECT_EQ(first.getOrder(), 0);
    EXPECT_EQ(second.getId().objectId, 1);
    EXPECT_EQ(second.getOrder(), 1);
    EXPECT_EQ(first.getInt(kRoomWidth), 640);
    EXPECT_EQ(hookRuns, 2);
    const TDataRef saved = doc.newSavedObject(kSaveTable, first);
    // Making a saved object of a hooked one must not run the hook of the source table again, so
    // the counter stays at 2.
    EXPECT_EQ(hookRuns, 2);
    EXPECT_TRUE(saved.getParent().isNull());
}

TEST_F(DataStoreTest, KeepIdsReusesAnExistingObject) {
    const TDataRef room = makeRoom();
    const TDataRef item = makeItem();
    // With TIdChoice::Wanted the given id is looked up first. The item exists already, so it is
    // handed back and entered in the room's list instead of a second object being made.
    const TDataRef again = store().createObject(kItemTable, room, kRoomItems, item.getId().objectId, 5,
                                                TIdChoice::Wanted, TRecordHook::Skip);
    EXPECT_EQ(again, item);
    EXPECT_EQ(room.getCount(kRoomItems), 1);
    const TDataRef fresh =
        store().createObject(kItemTable, room, kRoomItems, 40, 41, TIdChoice::Wanted, TRecordHook::Skip);
    EXPECT_EQ(fresh.getId().objectId, 40);
    EXPECT_EQ(fresh.getOrder(), 41);
    // Ordinary creation continues after the highest id in use: with ids 0 and 40 present the next
    // one is 41, so a wanted id cannot collide with a later automatic one.
    EXPECT_EQ(makeItem().getId().objectId, 41);
}

TEST_F(DataStoreTest, KeepIdsReusingAnObjectFromTheSubObjectItReplacesAnswersNull) {
    // Entering inner under holder replaces (and deletes) part, which inner belongs to.
    const TDataRef holder = makeItem();
    const TDataRef part = makeItem(holder, kItemPart);
    const TDataRef inner = makeItem(part, kItemPart);
    // The object to be reused disappears during the call: holder gives up part, part takes inner
    // with it, and only holder is left of the three. The call has to notice this and answer null
    // rather than enter a deleted object in the link.
    const TDataRef reused = store().createObject(kItemTable, holder, kItemPart, inner.getId().objectId,
                                                 inner.getOrder(), TIdChoice::Wanted, TRecordHook::Skip);
    EXPECT_TRUE(reused.isNull());
    EXPECT_TRUE(inner.isNull());
    EXPECT_TRUE(holder.getLink(kItemPart).isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 1);
}

TEST_F(DataStoreTest, OrderMovesExchangeWithTheNearestSibling) {
    const TDataRef room = makeRoom();
    std::vector<TDataRef> items;
    // The twelve items get orders 0 to 11, equal to their index, which is what lets the numbers
    // below be read as indexes.
    for (int i = 0; i < 12; ++i) items.push_back(makeItem(room, kRoomItems));
    // Siblings with orders 2, 5 and 9; the others hang elsewhere.
    for (int i = 0; i < 12; ++i) {
        if (i != 2 && i != 5 && i != 9) items[static_cast<size_t>(i)].getNode()->setParent(TDataRef(), -1);
    }
    TDataRef nine = items[9];
    // Moving up swaps order values with the sibling that has the next lower order, and answers
    // that sibling. From 2, 5, 9 the item at 9 trades with the one at 5; item 8 is nearer but has
    // another parent.
    EXPECT_EQ(TDataRef(nine.moveOrderUp()), items[5]);
    EXPECT_EQ(nine.getOrder(), 5);
    EXPECT_EQ(items[5].getOrder(), 9);
    TDataRef two = items[2];
    // The orders are now two 2, nine 5 and items[5] 9, so the nearest sibling below two is nine,
    // and those two exchange 2 and 5.
    EXPECT_EQ(two.moveOrderDown(), nine);
    EXPECT_EQ(two.getOrder(), 5);
    EXPECT_EQ(nine.getOrder(), 2);

    TLogCapture log;
    TDataRef top = makeItem(room, kRoomItems);
    // Order 0 is lower than that of the remaining siblings, so there is nothing to exchange with.
    // The move then answers null, leaves the order alone and logs.
    top.setOrder(0);
    EXPECT_TRUE(top.moveOrderUp().isNull());
    EXPECT_EQ(top.getOrder(), 0);
    EXPECT_EQ(log.text(), "TDataStore::moveOrderUp: Already at top\n");
}

TEST_F(DataStoreTest, OrderMovesStayInsideTheOrderGroup) {
    const TDataRef room = makeRoom();
    TDataRef a = makeItem(room, kRoomItems);
    TDataRef b = makeItem(room, kRoomItems);
    TDataRef c = makeItem(room, kRoomItems);
    // The flag puts b in a different order group from a and c, although all three have the same
    // parent.
    b.setBool(kInBag, true);
    // The orders are a 0, b 1, c 2. Moving c up passes over b and swaps with a, giving c 0 and a
    // 2. For b there is no lower order within its own group, so its move answers null even though
    // c now stands at 0.
    EXPECT_EQ(c.moveOrderUp(), a);
    EXPECT_EQ(c.getOrder(), 0);
    EXPECT_EQ(b.getOrder(), 1);
    EXPECT_TRUE(b.moveOrderUp().isNull());
}

TEST_F(DataStoreTest, DeleteRemovesTheOwnedTreeAndEmptiesTheParentLink) {
    const TDataRef room = makeRoom();
    TDataRef a = makeItem(room, kRoomItems);
    const TDataRef b = makeItem(room, kRoomItems);
    const TDataRef part = makeItem(a, kItemPart);
    const TDataRef partOfPart = makeItem(part, kItemPart);
    TDataRef watcher = makeItem();
    // This is a plain link to an object that a owns. It does not keep part alive, but it has to be
    // emptied when part goes, or watcher would refer to a deleted object.
    watcher.setLink(kItemPart, part);
    a.deleteObject();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(part.isNull());
    EXPECT_TRUE(partOfPart.isNull());
    EXPECT_FALSE(b.isNull());
    TDataRefList left;
    room.getLinkList(kRoomItems, left);
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0), b);
    EXPECT_TRUE(watcher.getLink(kItemPart).isNull());
    // The two remaining items are b and watcher; a, part and partOfPart are gone.
    EXPECT_EQ(doc.getObjectCount(kItemTable), 2);
}

TEST_F(DataStoreTest, DeletingAnOrphanLeavesItsFormerParentsNewLinkAlone) {
    TDataRef holder = makeItem();
    TDataRef orphan = makeItem(holder, kItemPart);
    const TDataRef successor = makeItem();
    // Working on the group directly makes holder's link point to successor while orphan still
    // names holder as its parent. Deleting orphan must therefore compare the parent's link with
    // itself before emptying it; going by parent and field alone would cut off successor.
    holder.getNode()->getGroup()->setLink(kItemPart, successor, 1);
    successor.getNode()->setParent(holder, kItemPart);
    orphan.deleteObject();
    EXPECT_EQ(holder.getLink(kItemPart), successor);
}

TEST_F(DataStoreTest, DeepOwnedChainsAreDeletedWithoutDeepRecursion) {
    TDataRef top = makeItem();
    TDataRef last = top;
    // Each item is owned by the one before it, giving a chain of 20001 objects. Deleting it with
    // one nested call per level could exhaust the stack.
    for (int i = 0; i < 20000; ++i) last = makeItem(last, kItemPart);
    TDataRefList owned;
    TDataRefList referrers;
    bool veto = true;
    // Collecting stops at kMaxOwnershipDepth, here one object per level. Deleting has no such
    // limit, as the count of 0 below shows. The veto flag starts as true to prove that the call
    // resets it.
    EXPECT_FALSE(top.collectDependents(owned, referrers, -10, veto));
    EXPECT_EQ(owned.count(), TDataStore::kMaxOwnershipDepth);
    EXPECT_FALSE(veto);
    top.deleteObject();
    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 0);
    // Clearing the store and destroying it take such chains down without recursion as well.
    for (const bool clear : {true, false}) {
        TDocument deep;
        last = deep.createObject(kItemTable, TDataRef(), -1);
        for (int i = 0; i < 20000; ++i) last = deep.createObject(kItemTable, last, kItemPart);
        if (clear) deep.reset();
        // After a reset the reference is null while the document still exists. Without one the
        // chain is still alive here and falls with the document's destructor at the end of the
        // pass, which the check after the loop covers.
        EXPECT_EQ(last.isNull(), clear);
    }
    EXPECT_TRUE(last.isNull());
}

TEST_F(DataStoreTest, CollectDependentsFollowsDepthAndAsksTheVeto) {
    TTableDef vetoed = itemDefinition();
    // Only top lives in table 8, so a veto reported below can come from no other object than the
    // one asked about.
    vetoed.setDeleteVetoCallback([](TDataRef&, std::string& message) {
        message = "in use";
        return true;
    });
    store().addTable(kItems + 300, 8, vetoed);
    const TDataRef top = doc.createObject(8, TDataRef(), -1);
    const TDataRef child = makeItem(top, kItemPart);
    const TDataRef grandchild = makeItem(child, kItemPart);
    TDataRef user = makeItem();
    user.setLink(kItemRoom, top);
    TDataRefList owned;
    TDataRefList referrers;
    bool veto = false;
    std::string message;
    // Depth 1 covers the direct child and depth 2 the grandchild as well. The referrers hold user,
    // which links to top without being owned by it.
    EXPECT_FALSE(store().collectDependents(top, owned, referrers, 1, veto, message));
    EXPECT_EQ(owned.count(), 1);
    ASSERT_EQ(referrers.count(), 1);
    EXPECT_EQ(referrers.at(0), user);
    EXPECT_TRUE(veto);
    EXPECT_EQ(message, "in use");
    // Emptied so that the count of 2 belongs to the second call alone.
    owned.clear();
    store().collectDependents(top, owned, referrers, 2, veto, message);
    EXPECT_EQ(owned.count(), 2);
    EXPECT_EQ(owned.at(1), grandchild);
}

TEST_F(DataStoreTest, LinkingKeepsOneReferringLinkPerTarget) {
    TDataRef room = makeRoom();
    const TDataRef item = makeItem();
    EXPECT_TRUE(room.setLink(kRoomItems, item));
    // setLink answers whether something changed. A target already in the list is refused, which
    // keeps one entry and one referrer for the pair, so a single removeLink clears both ends.
    EXPECT_FALSE(room.setLink(kRoomItems, item));
    EXPECT_EQ(room.getCount(kRoomItems), 1);
    EXPECT_TRUE(item.getNode()->getGroup()->hasReferrer(room, kRoomItems));
    EXPECT_TRUE(room.removeLink(kRoomItems, item));
    EXPECT_EQ(room.getCount(kRoomItems), 0);
    EXPECT_FALSE(item.getNode()->getGroup()->hasReferrer(room, kRoomItems));
    EXPECT_FALSE(room.removeLink(kRoomItems, item));
}

TEST_F(DataStoreTest, RelinkingASingleLinkMovesTheBackLink) {
    TDataRef item = makeItem();
    const TDataRef a = makeRoom();
    const TDataRef b = makeRoom();
    EXPECT_TRUE(item.setLink(kItemRoom, a));
    EXPECT_FALSE(item.setLink(kItemRoom, a));
    EXPECT_TRUE(item.setLink(kItemRoom, b));
    // Relinking has to take the referrer out of the old target before or along with entering it in
    // the new one; a leftover entry would still list item as a user of a.
    EXPECT_FALSE(a.getNode()->getGroup()->hasReferrer(item, kItemRoom));
    EXPECT_TRUE(b.getNode()->getGroup()->hasReferrer(item, kItemRoom));
    // A back-link that went stale does not stop the link from being set again.
    b.getNode()->getGroup()->removeReferrer(item, kItemRoom);
    item.getNode()->getGroup()->setLink(kItemRoom, a, 0);
    EXPECT_TRUE(item.setLink(kItemRoom, b));
    EXPECT_EQ(item.getLink(kItemRoom), b);
}

TEST_F(DataStoreTest, LinkingOverAnOwnedSingleLinkDeletesTheOldTarget) {
    TDataRef item = makeItem();
    const TDataRef part = makeItem(item, kItemPart);
    const TDataRef other = makeItem();
    // The target of a link that owns it cannot outlive the link: replacing part by other deletes
    // part.
    EXPECT_TRUE(item.setLink(kItemPart, other));
    EXPECT_TRUE(part.isNull());
    EXPECT_EQ(item.getLink(kItemPart), other);
}

TEST_F(DataStoreTest, SavedObjectsAreFoundByTheirSource) {
    TDataRef room = makeRoom();
    const TDataRef other = makeRoom();
    EXPECT_TRUE(room.findSavedObject(kSaveTable).isNull());
    const TDataRef saved = room.newSavedObject(kSaveTable);
    // The saved object points back to its source through kSavedObject, and the search goes by that
    // link. A source without a saved object and an unregistered table, 12 here, both answer null.
    EXPECT_EQ(saved.getLink(kSavedObject), room);
    EXPECT_EQ(room.findSavedObject(kSaveTable), saved);
    EXPECT_TRUE(store().findSavedObject(kSaveTable, other).isNull());
    EXPECT_TRUE(store().findSavedObject(12, room).isNull());
}

TEST_F(DataStoreTest, ClearSaveStateEmptiesSaveTablesAndSaveOnlyLists) {
    TDataRef room = makeRoom();
    const TDataRef item = makeItem();
    TDataRef root = doc.getRoot();
    const TDataRef saved = room.newSavedObject(kSaveTable);
    root.setLink(kBackgroundItems, item);
    root.setLink(kCurrentRoom, room);
    doc.clearSaveState();
    EXPECT_TRUE(saved.isNull());
    EXPECT_EQ(doc.getObjectCount(kSaveTable), 0);
    // Clearing the save state empties this list on the root and also removes the referrer entries
    // in its targets. The current room is an ordinary link and stays, as does the item itself.
    EXPECT_EQ(root.getCount(kBackgroundItems), 0);
    EXPECT_FALSE(item.getNode()->getGroup()->hasReferrer(root, kBackgroundItems));
    EXPECT_EQ(root.getLink(kCurrentRoom), room);
}

TEST_F(DataStoreTest, ClearEmptiesEveryTableAndResetsTheRoot) {
    TDataRef root = doc.getRoot();
    root.setString(kTitle, "Demo");
    root.setName("Game");
    makeRoom();
    const TDataRef item = makeItem();
    doc.reset();
    EXPECT_EQ(doc.getObjectCount(kRoomTable), 0);
    EXPECT_TRUE(item.isNull());
    // The root is not deleted by a reset, so the reference taken before stays usable and shows the
    // default values. Id counting starts again at 0.
    EXPECT_EQ(root.getString(kTitle), "");
    EXPECT_EQ(root.getName(), "Unbenannt");
    EXPECT_EQ(makeRoom().getId().objectId, 0);
}

TEST_F(DataStoreTest, TableObjectsComeInTableOrderOrSortedByOrder) {
    TDataRef a = makeRoom();
    TDataRef b = makeRoom();
    a.setOrder(7);
    TDataRefList list;
    ASSERT_TRUE(doc.getTableObjects(kRoomTable, list, false));
    // Unsorted, the list follows creation, so a comes first. Sorted, b with order 1 precedes a
    // with order 7, and the list's current position is at the first entry.
    EXPECT_EQ(list.at(0), a);
    ASSERT_TRUE(doc.getTableObjects(kRoomTable, list, true));
    EXPECT_EQ(list.at(0), b);
    EXPECT_EQ(list.current(), b);
}

TEST_F(DataStoreTest, ReferencesOutliveTheirDocument) {
    TDataRef survivor;
    TDataRef deleted;
    {
        TDocument scratch;
        TDataRef room = scratch.createObject(kRoomTable, TDataRef(), -1);
        scratch.createObject(kItemTable, room, kRoomItems);
        survivor = room;
        deleted = scratch.createObject(kItemTable, TDataRef(), -1);
        deleted.deleteObject();
    }
    EXPECT_TRUE(survivor.isNull());
    // A reference without an object answers the integer default -1 and refuses writes with false.
    // This holds both for an object that ended with its document and for one deleted earlier.
    EXPECT_EQ(survivor.getInt(kRoomWidth), -1);
    EXPECT_FALSE(survivor.setName("x"));
    EXPECT_FALSE(deleted.setName("x"));
}

// Each document's item refers to a room of the other and owns an item of the other, and each
// document's room is the parent of an item of the other. Whichever document ends first, the
// other keeps the objects that were owned across, its links and parents to the ended one read
// as null, and it ends cleanly after.
TEST_F(DataStoreTest, LinksBetweenTwoDocumentsOutliveEitherEndingFirst) {
    // Both ending orders are run because each document is once the one that leaves and once the
    // one that has to clean up after it.
    for (const int first : {0, 1}) {
        SCOPED_TRACE(first);
        std::unique_ptr<TDocument> docs[2] = {std::make_unique<TDocument>(), std::make_unique<TDocument>()};
        TDataRef rooms[2];
        TDataRef items[2];
        TDataRef parts[2];
        TDataRef children[2];
        for (int i = 0; i < 2; ++i) {
            rooms[i] = docs[i]->createObject(kRoomTable, TDataRef(), -1);
            items[i] = docs[i]->createObject(kItemTable, TDataRef(), -1);
            parts[i] = docs[i]->createObject(kItemTable, TDataRef(), -1);
        }
        // A separate loop, since each child needs the room of the other document, which must exist
        // first.
        for (int i = 0; i < 2; ++i) children[i] = docs[i]->createObject(kItemTable, rooms[1 - i], kRoomItems);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(items[i].setLink(kItemRoom, rooms[1 - i]));
            items[i].setOwnedLink(kItemPart, parts[1 - i]);
        }
        const int other = 1 - first;
        docs[first].reset();
        EXPECT_TRUE(items[first].isNull());
        EXPECT_EQ(items[first].getDocument(), nullptr);
        EXPECT_TRUE(items[other].getLink(kItemRoom).isNull());
        EXPECT_FALSE(parts[other].isNull());
        EXPECT_TRUE(children[other].getParent().isNull());
        // The three are the item, the part and the child created in this document. The part was
        // owned by an item of the ended document and the child hung under its room, yet neither is
        // deleted with it.
        EXPECT_EQ(docs[other]->getObjectCount(kItemTable), 3);
        ASSERT_TRUE(children[first].isNull());
        docs[other].reset();
        EXPECT_TRUE(parts[other].isNull());
        EXPECT_TRUE(children[other].isNull());
    }
}

}  // namespace
