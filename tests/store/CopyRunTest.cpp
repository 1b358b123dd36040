/*
 * Exercises copying and moving objects inside one store and between two. A run is either opened
 * and closed by the test, with sources announced in between, or left to the copy call through its
 * last argument. Single links to objects of the same run are redirected to the copies, while list
 * entries and links to outside objects keep their targets. The fixture's document is the usual
 * destination, and its helpers read links and back-links straight from the nodes so that both
 * halves of a link can be compared. The last test dumps the store as text around a full resolve
 * and expects no difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ThreeTableSchema.h"
#include "store/CopyRun.h"
#include "store/DataGroup.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "store/DataTable.h"
#include "support/LogCapture.h"

namespace {

using namespace three;

// Joins table and object id, so object 4 of table 1 prints as 1:4. Both parts are needed because
// ids are counted per table. A null ref prints as "-", which keeps a link that lost its object
// visible in the dump.
std::string idOf(const TDataRef& ref) {
    if (ref.isNull()) return "-";
    return std::to_string(ref.getId().tableIndex) + ":" + std::to_string(ref.getId().objectId);
}

// Writes the target, an "o" when the link owns it, and the stored target id after "@". An owned
// link to object 3 of table 1 with no stored id reads 1:3o@-1.
void describeLink(std::ostringstream& out, const t_link& link) {
    out << idOf(link.getRef()) << (link.isOwned() ? "o" : "") << "@" << link.getTargetId().objectId << " ";
}

// Everything a resolve can change: parents, links with their owned flags and stored ids, and
// back-links, object by object in store order.
void describeObject(std::ostringstream& out, const TDataNode& node) {
    const TDataGroup& group = *node.getGroup();
    out << idOf(node.getSelf()) << " order " << node.getId().order << " under " << idOf(node.getParent())
        << "/" << node.getParentField() << ":";
    for (const TData& value : group.values()) {
        if (value.getType() == kDataLink) {
            out << " f" << value.getFieldId() << "=";
            describeLink(out, value.c_type<t_link>());
        } else if (value.getType() == kDataLinkList) {
            out << " f" << value.getFieldId() << "=[ ";
            for (const t_link& link : value.c_type<t_links>().links()) describeLink(out, link);
            out << "]";
        }
    }
    out << " referrers";
    // Back-links are written in the order the group holds them, so a resolve that merely reorders
    // them would also show up as a difference.
    for (const t_link& back : group.getReferrerLinks())
        out << " " << idOf(back.getRef()) << "/" << back.getField();
    out << "\n";
}

// Walks the tables by position and adds the root node at the end, so that links held by the root
// are compared too. Two dumps match only if the nodes are also met in the same order.
std::string describeStore(TDataStore& store) {
    std::ostringstream out;
    for (int position = 0; position < store.tableCount(); ++position) {
        for (const TDataNode* node : store.tableAt(position).nodes()) describeObject(out, *node);
    }
    describeObject(out, store.getRootNode());
    return out.str();
}

class CopyRunTest : public ::testing::Test {
protected:
    static TDataRef makeRoom(TDataDocument& in) { return in.createObject(kRoomTable, TDataRef(), -1); }
    TDataRef makeRoom() { return makeRoom(doc); }
    // With a parent and a field the new item is owned, and the parent's field receives the link to
    // it. Without arguments the item stands alone.
    TDataRef makeItem(const TDataRef& parent = TDataRef(), int field = -1) {
        return doc.createObject(kItemTable, parent, field);
    }
    // Looks at the target's side of a link. getLink() on the holder shows only the other half, so
    // tests that care about both ask twice.
    static bool hasReferrer(const TDataRef& target, const TDataRef& referrer, int field) {
        return target.getNode()->getGroup()->hasReferrer(referrer, field);
    }
    // Returns the link itself and not the object it leads to, because a stored target id has to be
    // readable while the link's ref is null.
    static const t_link& linkOf(const TDataRef& object, int field) {
        return object.getNode()->getGroup()->getValue(field).c_type<t_link>();
    }
    // Null refs are kept in the result, so its size also counts entries whose object has been
    // deleted.
    static std::vector<TDataRef> listOf(const TDataRef& object, int field) {
        std::vector<TDataRef> out;
        for (const t_link& link : object.getNode()->getGroup()->getValue(field).c_type<t_links>().links()) {
            out.push_back(link.getRef());
        }
        return out;
    }

    TDocument doc;
};

TEST_F(CopyRunTest, CopyingAnObjectCopiesItsOwnedTreeWithNewIds) {
    TDataRef room = makeRoom();
    room.setName("Hall");
    room.setInt(kRoomWidth, 640);
    std::vector<TDataRef> items;
    for (int i = 0; i < 3; ++i) {
        // Items get the values 10 to 12 and their parts 20 to 22, so a part copied under the wrong
        // item would show by its number.
        items.push_back(makeItem(room, kRoomItems));
        items.back().setInt(kItemValue, 10 + i);
        makeItem(items.back(), kItemPart).setInt(kItemValue, 20 + i);
    }
    const TDataRef copy = doc.copyObject(room, true);

    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy, room);
    EXPECT_EQ(copy.getName(), "Hall");
    EXPECT_EQ(copy.getInt(kRoomWidth), 640);
    // The copy does not inherit the order number of its source; it gets a fresh one equal to its
    // new id.
    EXPECT_EQ(copy.getOrder(), copy.getId().objectId);
    // Three items with one part each make 6 objects, and the copy doubles them to 12.
    EXPECT_EQ(doc.getObjectCount(kItemTable), 12);
    const std::vector<TDataRef> copied = listOf(copy, kRoomItems);
    ASSERT_EQ(copied.size(), 3u);
    for (size_t i = 0; i < copied.size(); ++i) {
        const TDataRef& item = copied[i];
        EXPECT_TRUE(copy.getNode()->getGroup()->getValue(kRoomItems).c_type<t_links>().links()[i].isOwned());
        EXPECT_NE(item, items[i]);
        // The originals took the ids 0 to 5, so no copied item may have an id below 6.
        EXPECT_GE(item.getId().objectId, 6);
        EXPECT_EQ(item.getOrder(), item.getId().objectId);
        EXPECT_EQ(item.getParent(), copy);
        EXPECT_EQ(item.getParentField(), kRoomItems);
        EXPECT_EQ(item.getInt(kItemValue), 10 + static_cast<int>(i));
        const TDataRef part = item.getLink(kItemPart);
        EXPECT_NE(part, items[i].getLink(kItemPart));
        EXPECT_EQ(part.getParent(), item);
        EXPECT_EQ(part.getInt(kItemValue), 20 + static_cast<int>(i));
        EXPECT_EQ(items[i].getParent(), room);
    }
    // The source list must still hold the original items in their old order; copying may not take
    // them away from their owner.
    EXPECT_EQ(listOf(room, kRoomItems), items);
}

TEST_F(CopyRunTest, SingleLinksBetweenObjectsOfOneRunReachTheCopiesInEitherOrder) {
    for (bool linkingFirst : {true, false}) {
        TDataRef a = makeRoom();
        const TDataRef b = makeRoom();
        a.setLink(kRoomExit, b);
        doc.beginCopy(false);
        // Announces that b will be copied as well. When a is copied first, there is no copy of b
        // yet, and this call is what lets the exit wait for one instead of settling on b itself.
        // In the other order the copy of b already exists when a is reached.
        doc.addCopySource(b);
        TDataRef copyA;
        TDataRef copyB;
        if (linkingFirst) {
            copyA = doc.copyObject(a, false);
            copyB = doc.copyObject(b, false);
        } else {
            copyB = doc.copyObject(b, false);
            copyA = doc.copyObject(a, false);
        }
        doc.endCopy();
        EXPECT_EQ(copyA.getLink(kRoomExit), copyB) << linkingFirst;
        EXPECT_TRUE(hasReferrer(copyB, copyA, kRoomExit)) << linkingFirst;
        // Only the copies are linked to each other; the source room still leads to the source of
        // its exit.
        EXPECT_EQ(a.getLink(kRoomExit), b);
    }
}

TEST_F(CopyRunTest, LinksToObjectsOutsideTheCopyKeepTheirTargets) {
    TDataRef room = makeRoom();
    const TDataRef outsideRoom = makeRoom();
    const TDataRef outsideItem = makeItem();
    TDataRef owned = makeItem(room, kRoomItems);
    owned.setLink(kItemRoom, outsideRoom);
    // On a list field setLink() adds an entry. The outside item is linked last but was created
    // first, so its order number 0 is lower than that of any copy made below, which puts it at the
    // front of the copied list.
    room.setLink(kRoomItems, outsideItem);
    // The second pass copies the same room again without a bracket, so the back-links have to come
    // from the copying itself and cannot depend on a closing step.
    for (bool bracket : {true, false}) {
        const TDataRef copy = doc.copyObject(room, bracket);
        // Copied lists are ordered by order number: the outside item first.
        const std::vector<TDataRef> list = listOf(copy, kRoomItems);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], outsideItem);
        EXPECT_EQ(list[1].getParent(), copy);
        EXPECT_EQ(list[1].getLink(kItemRoom), outsideRoom);
        // The back-links exist at once, without the resolve at the end of a run.
        EXPECT_TRUE(hasReferrer(outsideRoom, list[1], kItemRoom)) << bracket;
        EXPECT_TRUE(hasReferrer(outsideItem, copy, kRoomItems)) << bracket;
    }
}

TEST_F(CopyRunTest, ARunWithoutRootKeepsLinksToObjectsOutsideIt) {
    TDataRef a = makeRoom();
    const TDataRef outside = makeRoom();
    a.setLink(kRoomExit, outside);
    // The exit's target is neither announced nor copied before the run ends, so the link has to
    // stay with the outside room and must not end up null.
    doc.beginCopy(false);
    const TDataRef copy = doc.copyObject(a, false);
    doc.endCopy();
    EXPECT_EQ(copy.getLink(kRoomExit), outside);
}

TEST_F(CopyRunTest, ASelfLinkOfTheCopiedObjectPointsToTheCopy) {
    TDataRef a = makeRoom();
    a.setLink(kRoomExit, a);
    // The link's target is the very object being copied. It therefore belongs to the copy and is
    // redirected, while the source goes on pointing to itself.
    const TDataRef copy = doc.copyObject(a, true);
    EXPECT_EQ(copy.getLink(kRoomExit), copy);
    EXPECT_EQ(a.getLink(kRoomExit), a);
}

TEST_F(CopyRunTest, LinkListsAreNotRedirectedToCopiesOfTheRun) {
    TDataRef room = makeRoom();
    const TDataRef sibling = makeItem();
    room.setLink(kRoomItems, sibling);
    doc.beginCopy(false);
    // The sibling is announced and does get a copy, just as in the test of single links, yet the
    // list entry stays with the original. Here the item is only listed by the room, not owned by
    // it; owned entries are copied along with their owner.
    doc.addCopySource(sibling);
    const TDataRef copy = doc.copyObject(room, false);
    const TDataRef siblingCopy = doc.copyObject(sibling, false);
    doc.endCopy();
    ASSERT_FALSE(siblingCopy.isNull());
    EXPECT_EQ(listOf(copy, kRoomItems), std::vector<TDataRef>{sibling});
}

TEST_F(CopyRunTest, MovingRedirectsSingleLinksAndDeletesTheSource) {
    // The rows differ in how the move is enclosed: a plain call, a call that brackets itself
    // through its last argument, and a run opened by the test.
    struct Row {
        const char* how;
        bool run;
        bool bracket;
    };
    for (const Row& row :
         {Row{"alone", false, false}, Row{"bracket", false, true}, Row{"run", true, false}}) {
        TDataRef x = makeRoom();
        x.setInt(kRoomWidth, 77);
        TDataRef a = makeRoom();
        TDataRef b = makeRoom();
        TDataRef item = makeItem();
        a.setLink(kRoomExit, x);
        b.setLink(kRoomExit, x);
        item.setLink(kItemRoom, x);
        if (row.run) doc.beginCopy(false);
        const TDataRef copy = doc.moveObject(x, TDataRef(), -1, row.bracket);
        ASSERT_FALSE(copy.isNull()) << row.how;
        // Inside a run opened by the test the source outlives moveObject() and is deleted by
        // endCopy(). In the other two rows it is gone when the call returns. A ref follows its
        // object, so x turns null at the moment of deletion.
        EXPECT_EQ(x.isNull(), !row.run) << row.how;
        if (row.run) doc.endCopy();
        EXPECT_TRUE(x.isNull()) << row.how;
        EXPECT_EQ(copy.getInt(kRoomWidth), 77);
        for (const TDataRef& referrer : {a, b}) {
            EXPECT_EQ(referrer.getLink(kRoomExit), copy) << row.how;
            EXPECT_TRUE(hasReferrer(copy, referrer, kRoomExit)) << row.how;
        }
        // This link is held by an object of another table than the moved room, so the redirect
        // must not be limited to referrers among the rooms.
        EXPECT_EQ(item.getLink(kItemRoom), copy) << row.how;
    }
}

TEST_F(CopyRunTest, MovingAnItemUnderAnotherRoom) {
    const TDataRef first = makeRoom();
    const TDataRef second = makeRoom();
    const TDataRef item = makeItem(first, kRoomItems);
    const TDataRef part = makeItem(item, kItemPart);
    const TDataRef moved = doc.moveObject(item, second, kRoomItems, true);
    EXPECT_TRUE(item.isNull());
    // The part is owned by the item and goes with it when the source is deleted.
    EXPECT_TRUE(part.isNull());
    EXPECT_EQ(listOf(second, kRoomItems), std::vector<TDataRef>{moved});
    EXPECT_TRUE(listOf(first, kRoomItems).empty());
    EXPECT_EQ(moved.getParent(), second);
    EXPECT_EQ(moved.getLink(kItemPart).getParent(), moved);
    // The move first copies item and part, which makes four, and then deletes the two originals.
    EXPECT_EQ(doc.getObjectCount(kItemTable), 2);
}

TEST_F(CopyRunTest, CopyingOrMovingIntoTheObjectsOwnTreeOrANullObjectIsRefused) {
    TDataRef d = makeItem();
    const TDataRef child = makeItem(d, kItemPart);
    // d owns child, and child owns grandchild. Moving d below itself would delete the new parent
    // together with the source, and copying it there would put the copy inside the tree that is
    // being copied.
    const TDataRef grandchild = makeItem(child, kItemPart);
    struct Row {
        bool move;
        TDataRef source;
        TDataRef parent;
        const char* line;
    };
    const Row rows[] = {
        {true, d, grandchild, "TDataStore::moveObject: the new parent lies inside the object 0\n"},
        {true, d, d, "TDataStore::moveObject: the new parent lies inside the object 0\n"},
        {false, d, child, "TDataStore::copyObjectUnder: the new parent lies inside the object 0\n"},
        {false, d, d, "TDataStore::copyObjectUnder: the new parent lies inside the object 0\n"},
        {false, TDataRef(), d, "TDataStore::copyObjectUnder: the object is invalid\n"},
        {true, TDataRef(), d, "TDataDocument::moveObject: the object is invalid\n"},
    };
    for (const Row& row : rows) {
        TLogCapture log;
        const TDataRef result = row.move ? doc.moveObject(row.source, row.parent, kItemPart, true)
                                         : doc.copyObjectUnder(row.source, row.parent, kItemPart, true);
        EXPECT_TRUE(result.isNull());
        EXPECT_EQ(log.text(), row.line);
        // A refused call must leave no trace: still three items, the chain from d to grandchild
        // intact, and nothing hung under its last link.
        EXPECT_EQ(doc.getObjectCount(kItemTable), 3);
        EXPECT_EQ(d.getLink(kItemPart), child);
        EXPECT_EQ(child.getLink(kItemPart), grandchild);
        EXPECT_TRUE(grandchild.getLink(kItemPart).isNull());
    }
}

TEST_F(CopyRunTest, CopyingIntoAnotherStoreFindsTargetsByIdOrKeepsTheIdOnTheClipboard) {
    TDataRef room = makeRoom();
    const TDataRef exit = makeRoom();
    room.setLink(kRoomExit, exit);

    struct Row {
        const char* what;
        int roomsThere;
        const char* rootName;
        bool linked;
        int storedId;
    };
    // The target is looked up by id. The exit has id 1, so the other store needs two rooms, with
    // ids 0 and 1, before the link can be made. Without them the link is null, and only a store
    // whose root is named "CLIPBOARD#" remembers the id 1 in it.
    const Row rows[] = {
        {"present", 2, "Unbenannt", true, -1},
        {"absent", 0, "Unbenannt", false, -1},
        {"clipboard", 0, "CLIPBOARD#", false, exit.getId().objectId},
    };
    for (const Row& row : rows) {
        TDocument other;
        other.getRoot().setName(row.rootName);
        for (int i = 0; i < row.roomsThere; ++i) makeRoom(other);
        const TDataRef copy = other.copyObject(room, false);
        ASSERT_FALSE(copy.isNull()) << row.what;
        const TDataRef target = copy.getLink(kRoomExit);
        EXPECT_EQ(!target.isNull(), row.linked) << row.what;
        if (row.linked) {
            // The link has to lead to the other store's own room with that id, not back into the
            // store the copy came from.
            EXPECT_EQ(target.getDocument(), &other);
            EXPECT_EQ(target.getId().objectId, exit.getId().objectId);
            EXPECT_TRUE(hasReferrer(target, copy, kRoomExit));
        }
        // -1 stands for no stored id. A link that found its target keeps none, and outside the
        // clipboard a link that found nothing drops it.
        EXPECT_EQ(linkOf(copy, kRoomExit).getTargetId().objectId, row.storedId) << row.what;
        EXPECT_EQ(room.getLink(kRoomExit), exit);
    }
}

TEST_F(CopyRunTest, AStoredTargetIdIsResolvedWhenPastedIntoAStoreThatHasTheTarget) {
    TDocument clipboard;
    clipboard.getRoot().setName("CLIPBOARD#");
    TDataRef room = makeRoom();
    const TDataRef exit = makeRoom();
    room.setLink(kRoomExit, exit);
    // The clipboard has no room with the exit's id, so the link arrives there as a bare id. The
    // paste below goes to the store that still has this room, where the id becomes a real link
    // with its back-link again.
    const TDataRef onClipboard = clipboard.copyObject(room, false);
    const TDataRef pasted = doc.copyObject(onClipboard, true);
    EXPECT_EQ(pasted.getLink(kRoomExit), exit);
    EXPECT_TRUE(hasReferrer(exit, pasted, kRoomExit));
}

TEST_F(CopyRunTest, MovingFromAnotherStoreDeletesTheSourceThere) {
    TDocument other;
    TDataRef referrer = makeRoom(other);
    for (bool bracket : {false, true}) {
        TDataRef source = makeRoom(other);
        source.setInt(kRoomWidth, 12);
        // The referrer stays behind in the other store while the room goes to doc. Redirecting
        // does not cross stores, so this link becomes null with the deletion and has to be set
        // anew in each round.
        referrer.setLink(kRoomExit, source);
        const TDataRef moved = doc.moveObject(source, TDataRef(), -1, bracket);
        ASSERT_FALSE(moved.isNull());
        EXPECT_EQ(moved.getDocument(), &doc);
        EXPECT_EQ(moved.getInt(kRoomWidth), 12);
        EXPECT_TRUE(source.isNull());
        EXPECT_TRUE(referrer.getLink(kRoomExit).isNull());
    }
    // Only the referrer is left in the other store, and doc has gained one room in each of the two
    // rounds.
    EXPECT_EQ(other.getObjectCount(kRoomTable), 1);
    EXPECT_EQ(doc.getObjectCount(kRoomTable), 2);
}

TEST_F(CopyRunTest, KeepingIdsReusesAnObjectOfTheSameIdAndOverwritesItsFields) {
    TDocument source;
    const TDataRef sourceRoom = makeRoom(source);
    TDataRef sourceItem = source.createObject(kItemTable, sourceRoom, kRoomItems);
    sourceItem.setInt(kItemValue, 5);
    sourceItem.setName("Key");

    const TDataRef oldParent = makeRoom();
    const TDataRef newParent = makeRoom();
    TDataRef existing = makeItem(oldParent, kRoomItems);
    existing.setInt(kItemValue, 1);
    // The test rests on this match: the first item of each store gets id 0, whatever the number of
    // rooms made before it.
    ASSERT_EQ(existing.getId().objectId, sourceItem.getId().objectId);

    // The argument true makes the run keep ids. The copy of item 0 then lands in the existing item
    // 0, whose value changes from 1 to 5, and no second item is created.
    doc.beginCopy(true);
    const TDataRef copy = doc.copyObjectUnder(sourceItem, newParent, kRoomItems, false);
    doc.endCopy();
    EXPECT_EQ(copy, existing);
    EXPECT_EQ(existing.getInt(kItemValue), 5);
    EXPECT_EQ(existing.getName(), "Key");
    EXPECT_EQ(doc.getObjectCount(kItemTable), 1);
    const std::vector<TDataRef> list = listOf(newParent, kRoomItems);
    EXPECT_EQ(list, std::vector<TDataRef>{existing});
}

TEST_F(CopyRunTest, CopiesOfOwnershipChainsStopAtTheDepthLimit) {
    TDataRef top = makeItem();
    TDataRef last = top;
    // The chain is 20 objects longer than the limit. top is the first of them, so the loop starts
    // at 1 and adds length - 1 more.
    const int length = TDataStore::kMaxOwnershipDepth + 20;
    for (int i = 1; i < length; ++i) last = makeItem(last, kItemPart);
    TLogCapture log;
    const TDataRef copy = doc.copyObject(top, false);
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(log.contains("TDataStore::copyObjectUnder: the objects are nested too deeply\n"));
    // The copy is cut off at the limit, not refused. Were the limit 100, the source chain would
    // have 120 items and the copy 100, 220 in all.
    EXPECT_EQ(doc.getObjectCount(kItemTable), length + TDataStore::kMaxOwnershipDepth);
}

// A run resolves only what it touched; a full resolve afterwards must find nothing left to do,
// also for links elsewhere that point to objects the run copied, moved or deleted.
TEST_F(CopyRunTest, ARunLeavesNothingForAFullResolveOfTheStore) {
    struct Row {
        const char* what;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"moving an item that lists and save records point to",
         [this] {
             const TDataRef from = makeRoom();
             const TDataRef to = makeRoom();
             const TDataRef moved = makeItem(from, kRoomItems);
             const TDataRef part = makeItem(moved, kItemPart);
             TDataRef fan = makeItem();
             fan.setLink(kItemFriends, moved);
             fan.setLink(kItemFriends, part);
             // The records and the list entries in fan belong to objects the run does not copy,
             // yet they point to what it moves. They are what the run has to settle besides the
             // copies.
             for (const TDataRef& target : {moved, part, fan}) doc.newSavedObject(kSaveTable, target);
             doc.beginCopy(false);
             const TDataRef copy = doc.moveObject(moved, to, kRoomItems, false);
             doc.endCopy();
             // The moved item's record follows it, and its part's record follows the part's copy.
             EXPECT_EQ(doc.getObjectCount(kSaveTable), 3);
             EXPECT_EQ(doc.findSavedObject(kSaveTable, copy).getLink(kSavedObject), copy);
             const TDataRef partCopy = copy.getLink(kItemPart);
             ASSERT_FALSE(partCopy.isNull());
             EXPECT_EQ(doc.findSavedObject(kSaveTable, partCopy).getLink(kSavedObject), partCopy);
             EXPECT_EQ(doc.findSavedObject(kSaveTable, fan).getLink(kSavedObject), fan);
             // List entries are not redirected: they lose the deleted objects.
             const std::vector<TDataRef> friends = listOf(fan, kItemFriends);
             // The entries stay in the list as null links, so its size remains 2.
             ASSERT_EQ(friends.size(), 2u);
             EXPECT_TRUE(friends[0].isNull() && friends[1].isNull());
             EXPECT_EQ(listOf(to, kRoomItems), std::vector<TDataRef>{copy});
         }},
        {"moving a room that single links point to",
         [this] {
             TDataRef x = makeRoom();
             TDataRef a = makeRoom();
             TDataRef item = makeItem();
             a.setLink(kRoomExit, x);
             item.setLink(kItemRoom, x);
             doc.newSavedObject(kSaveTable, x);
             doc.beginCopy(false);
             const TDataRef copy = doc.moveObject(x, TDataRef(), -1, false);
             doc.endCopy();
             EXPECT_EQ(a.getLink(kRoomExit), copy);
             EXPECT_EQ(item.getLink(kItemRoom), copy);
             EXPECT_EQ(doc.getObjectCount(kSaveTable), 1);
             EXPECT_EQ(doc.findSavedObject(kSaveTable, copy).getLink(kSavedObject), copy);
         }},
        {"a save record of an object deleted before the run",
         [this] {
             const TDataRef gone = makeItem();
             doc.newSavedObject(kSaveTable, gone);
             doc.deleteObject(gone);
             ASSERT_EQ(doc.getObjectCount(kSaveTable), 1);
             // The room copied here has nothing to do with the deleted item. The record left
             // without its object is still removed when this run ends, which takes the count from
             // 1 to 0.
             doc.copyObject(makeRoom(), true);
             EXPECT_EQ(doc.getObjectCount(kSaveTable), 0);
         }},
        {"pending links filled later in the run",
         [this] {
             TDataRef a = makeRoom();
             TDataRef b = makeRoom();
             a.setLink(kRoomExit, b);
             b.setLink(kRoomExit, a);
             // The two rooms link to each other, so no order of copying has both targets ready.
             // The exit of the first copy waits for the second, and the second finds the first
             // already made.
             doc.beginCopy(false);
             doc.addCopySource(b);
             doc.addCopySource(a);
             const TDataRef copyA = doc.copyObject(a, false);
             const TDataRef copyB = doc.copyObject(b, false);
             doc.endCopy();
             EXPECT_EQ(copyA.getLink(kRoomExit), copyB);
             EXPECT_EQ(copyB.getLink(kRoomExit), copyA);
         }},
        {"kept ids entering an owned object under a second owner",
         [this] {
             TDocument source;
             const TDataRef sourceItem = source.createObject(kItemTable, makeRoom(source), kRoomItems);
             const TDataRef oldParent = makeRoom();
             const TDataRef newParent = makeRoom();
             // This item has the same id as the source item and already belongs to oldParent, so
             // keeping ids brings the copy under newParent into conflict with that ownership.
             const TDataRef existing = makeItem(oldParent, kRoomItems);
             TLogCapture log;
             doc.beginCopy(true);
             doc.copyObjectUnder(sourceItem, newParent, kRoomItems, false);
             doc.endCopy();
             // The object keeps its owner; the second owner's link is taken as not owned.
             EXPECT_TRUE(log.contains("cannot be owned through field"));
             EXPECT_EQ(existing.getParent(), oldParent);
             EXPECT_TRUE(hasReferrer(existing, newParent, kRoomItems));
         }},
    };
    for (const Row& row : rows) {
        // The rows share one document, so each starts from a cleared store. The row with kept ids
        // depends on this, as its item must get the same id as the one in its new source document.
        doc.getStore().clear();
        row.run();
        const std::string afterRun = describeStore(doc.getStore());
        // Capturing starts after the run, so messages the run itself wrote do not count; only the
        // full resolve has to stay silent.
        TLogCapture log;
        doc.getStore().resolveAllLinks();
        EXPECT_EQ(describeStore(doc.getStore()), afterRun) << row.what;
        EXPECT_EQ(log.text(), "") << row.what;
    }
}

}  // namespace
