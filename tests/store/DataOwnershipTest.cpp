/*
 * Follows ownership through the value class: assigning, copying, resetting and deep copying values
 * that contain links. Each test builds a small owned tree through the document, acts on the value
 * stored inside the object, and then judges the outcome by which references became null and how
 * many items are left. Plain assignment and copyFrom are contrasted, since they treat an empty
 * source differently.
 */
#include <gtest/gtest.h>

#include "ThreeTableSchema.h"
#include "store/Data.h"
#include "store/DataGroup.h"
#include "store/DataNode.h"
#include "store/DataRef.h"
#include "support/LogCapture.h"

namespace {

using namespace three;

// Values of stored objects holding owned links: releasing such a value deletes the owned
// object, and only the store's copies own anything.
class DataOwnershipTest : public ::testing::Test {
protected:
    TDataRef makeRoom() { return doc.createObject(kRoomTable, TDataRef(), -1); }
    TDataRef makeItem(const TDataRef& parent, int field) {
        return doc.createObject(kItemTable, parent, field);
    }

    // Hands out the stored value itself and not a copy, so assignments in the tests hit the store.
    // The object must be alive and its table must have the field, because the pointer is
    // dereferenced unchecked.
    static TData& value(const TDataRef& object, int fieldId) {
        TData* data = nullptr;
        object.getNode()->getGroup()->find(fieldId, data);
        return *data;
    }

    TDocument doc;
};

TEST_F(DataOwnershipTest, AssigningOverAnOwnedLinkDeletesItsTarget) {
    const TDataRef item = makeItem(TDataRef(), -1);
    const TDataRef part = makeItem(item, kItemPart);
    ASSERT_TRUE(value(item, kItemPart).c_type<t_link>().isOwned());
    ASSERT_EQ(doc.getObjectCount(kItemTable), 2);

    // The right side is an empty link for the same field. Overwriting releases the owned link, so
    // the part is deleted and the count falls from 2 to 1.
    value(item, kItemPart) = TData(TFieldDef(kItemPart, kDataLink, 1, -1));
    EXPECT_TRUE(part.isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 1);
    EXPECT_TRUE(value(item, kItemPart).c_type<t_link>().getRef().isNull());
}

TEST_F(DataOwnershipTest, ACopyOfAnOwnedLinkDeletesNothing) {
    const TDataRef item = makeItem(TDataRef(), -1);
    const TDataRef part = makeItem(item, kItemPart);
    {
        // The inner block ends both copies before the final checks; if either of them owned the
        // part, it would be gone by then.
        const TData copy(value(item, kItemPart));
        EXPECT_FALSE(copy.c_type<t_link>().isOwned());
        EXPECT_TRUE(copy.c_type<t_link>().getRef() == part);
        TData assigned(TFieldDef(kItemPart, kDataLink, 1, -1));
        assigned = value(item, kItemPart);
        EXPECT_FALSE(assigned.c_type<t_link>().isOwned());
    }
    EXPECT_FALSE(part.isNull());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 2);
}

TEST_F(DataOwnershipTest, ReleasingALinkListDeletesNoTarget) {
    const TDataRef room = makeRoom();
    const TDataRef first = makeItem(room, kRoomItems);
    const TDataRef second = makeItem(room, kRoomItems);
    ASSERT_EQ(value(room, kRoomItems).c_type<t_links>().count(), 2);
    {
        TLogCapture log;
        // Assigning to a link list is logged as a misuse and leaves the field without a value, yet
        // both items survive although they were created under the room.
        value(room, kRoomItems) = TData(TFieldDef(kRoomItems, kDataLinkList, 1, -1));
        EXPECT_TRUE(log.contains("Don\xB4t use operator= with t_links!"));
    }
    EXPECT_FALSE(value(room, kRoomItems).hasValue());
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());
    value(room, kRoomItems).reset();
}

TEST_F(DataOwnershipTest, CopyFromCopiesOwnedTargetsAndKeepsReferringLinks) {
    const TDataRef hall = makeRoom();
    TDataRef item = makeItem(hall, kRoomItems);
    const TDataRef part = makeItem(item, kItemPart);
    ASSERT_TRUE(item.setInt(kItemValue, 7));
    ASSERT_TRUE(item.setLink(kItemRoom, hall));

    // The deep copy duplicates the item and its part, so the item table grows from 2 to 4, while
    // the link to the hall is carried over unchanged.
    TDataRef copy = doc.copyObject(item, true);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy.getInt(kItemValue), 7);
    EXPECT_TRUE(copy.getLink(kItemRoom) == hall) << "a referring link keeps its target";
    const TDataRef copiedPart = copy.getLink(kItemPart);
    ASSERT_FALSE(copiedPart.isNull());
    EXPECT_FALSE(copiedPart == part) << "an owned target is copied along";
    EXPECT_TRUE(value(copy, kItemPart).c_type<t_link>().isOwned());
    EXPECT_EQ(doc.getObjectCount(kItemTable), 4);

    // Original and copy own separate parts, so deleting the copy leaves the original part alive.
    copy.deleteObject();
    EXPECT_TRUE(copiedPart.isNull());
    EXPECT_FALSE(part.isNull());
}

TEST_F(DataOwnershipTest, CopyFromAnEmptyLinkKeepsTheDestination) {
    const TDataRef item = makeItem(TDataRef(), -1);
    const TDataRef part = makeItem(item, kItemPart);
    const TData empty(TFieldDef(kItemPart, kDataLink, 1, -1));
    // An empty source is ignored here, whereas operator= with the same empty value would have
    // deleted the part.
    value(item, kItemPart).copyFrom(doc.getStore(), item, kItemPart, empty);
    EXPECT_TRUE(item.getLink(kItemPart) == part);
}

}  // namespace
