/*
 * Checks single links, lists of links and the copying of such lists between objects. The tests
 * build links to fresh objects of one document by hand, then compare, remove, list or copy them.
 * The copy test needs a second document as well, because links into another store are treated
 * differently from links into the same one.
 */
#include <gtest/gtest.h>

#include "ThreeTableSchema.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "store/Links.h"

namespace {

using namespace three;

class LinksTest : public ::testing::Test {
protected:
    TDataRef makeItem(const TDataRef& parent = TDataRef(), int field = -1) {
        return doc.createObject(kItemTable, parent, field);
    }
    TDocument doc;
};

TEST_F(LinksTest, EqualityComparesTargetFieldAndOwnershipButNotStoredIds) {
    const TDataRef a = makeItem();
    const TDataRef b = makeItem();
    EXPECT_EQ(t_link(a, 5, 0), t_link(a, 5, 0));
    EXPECT_NE(t_link(a, 5, 0), t_link(b, 5, 0));
    EXPECT_NE(t_link(a, 5, 0), t_link(a, 6, 0));
    EXPECT_NE(t_link(a, 5, 0), t_link(a, 5, 1));
    // Neither link has a live target, and their stored ids differ, yet they count as equal.
    EXPECT_EQ(t_link(TObjectId(1, 2, -1, -1), 5, 0), t_link(TObjectId(3, 4, -1, -1), 5, 0));
    t_link link(TObjectId(3, 4, -1, -1), 5, 1);
    link.reset();
    EXPECT_EQ(link, t_link());
    EXPECT_EQ(link.getTargetId(), TObjectId());
    EXPECT_EQ(link.getField(), -1);
    EXPECT_FALSE(link.isOwned());
}

TEST_F(LinksTest, RemoveTakesOnlyTheFirstLinkToTheTarget) {
    const TDataRef a = makeItem();
    const TDataRef b = makeItem();
    t_links links;
    links.add(t_link(a, 1, 0));
    links.add(t_link(b, 1, 0));
    links.add(t_link(a, 2, 0));
    EXPECT_TRUE(links.remove(a));
    ASSERT_EQ(links.count(), 2);
    // The first link to a is gone, so the one to b moved to index 0 and the second link to a to
    // index 1.
    EXPECT_EQ(links.links()[1], t_link(a, 2, 0));
    EXPECT_FALSE(links.remove(makeItem()));
    t_links same;
    same.add(t_link(b, 1, 0));
    same.add(t_link(a, 2, 0));
    EXPECT_EQ(links, same);
}

TEST_F(LinksTest, FillListSortsByOrderAndKeepsTheCursorIndex) {
    TDataRef a = makeItem();
    TDataRef b = makeItem();
    TDataRef gone = makeItem();
    a.setOrder(9);
    t_links links;
    links.add(t_link(a, 1, 0));
    links.add(t_link(gone, 1, 0));
    links.add(t_link(b, 1, 0));
    // Deleted after it was linked: its entry stays in the links, reads as null and sorts to the
    // front of the filled list.
    gone.deleteObject();
    TDataRefList list;
    list.add(b);
    list.add(b);
    list.add(b);
    list.seekIndex(2);
    links.fillList(list, 3);
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list.at(0).isNull());
    EXPECT_EQ(list.at(1), b);
    EXPECT_EQ(list.at(2), a);
    EXPECT_EQ(list.currentIndex(), 2);
}

TEST_F(LinksTest, CopiedListsCopyOwnedTargetsAndKeepLinksIntoTheSameStore) {
    TDataRef owner = doc.createObject(kRoomTable, TDataRef(), -1);
    const TDataRef owned = makeItem(owner, kRoomItems);
    const TDataRef referred = makeItem();
    owner.setLink(kRoomItems, referred);
    TDocument other;
    const TDataRef foreign = other.createObject(kItemTable, TDataRef(), -1);
    TData* sourceList = nullptr;
    ASSERT_TRUE(owner.getNode()->getGroup()->find(kRoomItems, sourceList));
    // The source list now holds an owned, a referring and a foreign link. The foreign one must be
    // left out, so copied ends with a single link.
    sourceList->v_type<t_links>().add(t_link(foreign, kRoomItems, 0));

    TDataRef target = doc.createObject(kRoomTable, TDataRef(), -1);
    // The owned copy enters the target's field itself; the kept link goes to the copied list.
    t_links copied;
    copied.copyFrom(doc.getStore(), target, kRoomItems, sourceList->c_type<t_links>());
    TDataRefList list;
    target.getLinkList(kRoomItems, list);
    ASSERT_EQ(copied.count(), 1);
    EXPECT_EQ(copied.links()[0].getRef(), referred);
    EXPECT_TRUE(referred.getNode()->getGroup()->hasReferrer(target, kRoomItems));
    ASSERT_EQ(list.count(), 1);
    EXPECT_NE(list.at(0), owned);
    EXPECT_EQ(list.at(0).getParent(), target);
    // These are owned, referred and the copy of owned; the foreign item counts in the other
    // document.
    EXPECT_EQ(doc.getObjectCount(kItemTable), 3);
}

}  // namespace
