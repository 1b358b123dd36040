/*
 * Checks the list of object references and its built-in cursor: walking in both directions,
 * seeking, copying, sorting, renumbering and erasing. Lists are filled from named rooms, and
 * results are compared as names, order numbers or cursor indexes. The cursor is state of the list
 * itself, so many tests check where an operation leaves it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ThreeTableSchema.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"

namespace {

using namespace three;

class DataRefListTest : public ::testing::Test {
protected:
    TDataRef room(const std::string& name, int order = -1) {
        TDataRef made = doc.createObject(kRoomTable, TDataRef(), -1);
        made.setName(name);
        // An order of -1 means that the room keeps the order it got on creation.
        if (order != -1) made.setOrder(order);
        return made;
    }
    TDataRefList listOf(const std::vector<TDataRef>& refs) {
        TDataRefList list;
        for (const TDataRef& ref : refs) list.add(ref);
        // Tests begin with the cursor on the first entry, so a single next steps past the end of a
        // one-entry list.
        list.rewind();
        return list;
    }
    // Moves the cursor of the list passed in. The index after the loop is recorded too, so the
    // last number shows the end position: 3 going forward over three entries, -1 in reverse.
    std::vector<int> indexesVisited(TDataRefList& list) {
        std::vector<int> indexes;
        for (list.rewind(); !list.atEnd(); list.next()) indexes.push_back(list.currentIndex());
        indexes.push_back(list.currentIndex());
        return indexes;
    }
    std::vector<std::string> names(const TDataRefList& list) {
        std::vector<std::string> result;
        for (int i = 0; i < list.count(); ++i) result.push_back(list.at(i).getName());
        return result;
    }

    TDocument doc;
};

TEST_F(DataRefListTest, WalksForwardAndReverseToTheirEnds) {
    TDataRefList list = listOf({room("a"), room("b"), room("c")});
    EXPECT_EQ(indexesVisited(list), (std::vector<int>{0, 1, 2, 3}));
    list.setReverse(true);
    EXPECT_EQ(indexesVisited(list), (std::vector<int>{2, 1, 0, -1}));
    EXPECT_TRUE(list.current().isNull());
    // Stepping on at the end must not run further down than -1.
    list.next();
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST_F(DataRefListTest, SeeksByIndexAndByReference) {
    TDataRefList empty;
    EXPECT_FALSE(empty.seekIndex(0));
    const TDataRef b = room("b");
    TDataRefList list = listOf({room("a"), b, room("c")});
    EXPECT_TRUE(list.seekIndex(2));
    EXPECT_EQ(list.current().getName(), "c");
    // With three entries, index 3 is the first one out of range.
    EXPECT_FALSE(list.seekIndex(3));
    EXPECT_TRUE(list.seekRef(b));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_FALSE(list.seekRef(room("elsewhere")));
}

TEST_F(DataRefListTest, AssignmentKeepsTheCursorIndexInEitherDirection) {
    for (const bool reverse : {false, true}) {
        TDataRefList source = listOf({room("a"), room("b"), room("c")});
        source.setReverse(reverse);
        source.seekIndex(1);
        ASSERT_EQ(source.currentIndex(), 1);
        TDataRefList copy;
        copy = source;
        EXPECT_EQ(copy.currentIndex(), 1) << reverse;
        EXPECT_EQ(copy.isReverse(), reverse);
        EXPECT_EQ(copy.current(), source.current());
    }
    TDataRefList ended = listOf({room("a")});
    // The cursor is now past the single entry, and the copy constructor has to carry over that end
    // position as well.
    ended.next();
    TDataRefList copy(ended);
    EXPECT_TRUE(copy.atEnd());
}

TEST_F(DataRefListTest, RenumbersOrderSoThatItStrictlyIncreases) {
    TDataRefList list = listOf({room("a", 5), room("b", 3), room("c", 3), room("d", 9)});
    // Orders 5, 3, 3, 9 become 5, 6, 7, 9: a number not greater than its predecessor is raised to
    // one above it, and 9 already fits. The cursor is left at the end, so a later walk must rewind
    // first.
    list.renumberOrder();
    std::vector<int> orders;
    for (int i = 0; i < list.count(); ++i) orders.push_back(list.at(i).getOrder());
    EXPECT_EQ(orders, (std::vector<int>{5, 6, 7, 9}));
    EXPECT_TRUE(list.atEnd());
}

TEST_F(DataRefListTest, SortsByNameIgnoringCaseAndByOrderStably) {
    // The umlaut is a single byte above the ASCII range and sorts after the plain letters.
    TDataRefList byName = listOf({room("Beta"), room("alpha"), room("Alpha2"), room("\xE4rger")});
    byName.sort(0);
    EXPECT_EQ(names(byName), (std::vector<std::string>{"alpha", "Alpha2", "Beta", "\xE4rger"}));

    TDataRefList byOrder = listOf({room("x", 4), room("y", 2), room("z", 4), room("w", 2)});
    byOrder.seekIndex(2);
    // Rooms with equal order keep their sequence: y before w, x before z. The cursor keeps index 2
    // and not its room, so it moves from z to x.
    byOrder.sort(1);
    EXPECT_EQ(names(byOrder), (std::vector<std::string>{"y", "w", "x", "z"}));
    EXPECT_EQ(byOrder.currentIndex(), 2);
    EXPECT_EQ(byOrder.current().getName(), "x");
}

TEST_F(DataRefListTest, EraseCurrentRemovesTheEntryAndRewinds) {
    TDataRefList list = listOf({room("a"), room("b"), room("c")});
    list.seekIndex(1);
    list.eraseCurrent();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.currentIndex(), 0);
    list.seekIndex(5);
    // The seek to 5 is out of range, and erasing afterwards removes nothing.
    list.eraseCurrent();
    EXPECT_EQ(list.count(), 2);
}

TEST_F(DataRefListTest, EntriesOfDeletedObjectsStayAsNullReferences) {
    TDataRef doomed = room("doomed");
    TDataRefList list = listOf({room("a"), doomed});
    doomed.deleteObject();
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.at(1).isNull());
    // The entry remembers the name although its object is gone. An index outside the list, as
    // below, gives a null reference too.
    EXPECT_EQ(list.entryAt(1).getName(), "doomed");
    EXPECT_TRUE(list.at(7).isNull());
}

}  // namespace
