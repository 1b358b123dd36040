/*
 * Exercises references to stored objects: typed getters and setters, link handling, and how a
 * reference keeps track of its object and document. A live object and the document each keep a
 * list of the references bound to them, and a deletion or the end of the document uses it to turn
 * those references null. Many tests therefore count the entries of these lists before and after
 * copying, moving or releasing. An extra table with a field for each value type is registered
 * beside the fixture's three, so every getter and setter has a field to work on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "ThreeTableSchema.h"
#include "store/DataGroup.h"
#include "store/DataNode.h"
#include "store/DataRef.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "store/NodeBinding.h"
#include "support/LogCapture.h"

namespace {

using namespace three;

// A fourth table beside the fixture's, with a field of every value type the getters read.
constexpr int kValueTable = 3;
constexpr int kValues = 100;
constexpr int kValue = 101;
// The ids count up from 110 to 128. A new one also needs a row in valueDefinition, or looking it
// up ends in the logged "field not found" case.
enum : int {
    kBool = 110,
    kInt,
    kFloat,
    kString,
    kPath,
    kPoint,
    kRect,
    kMotiv,
    kSprite,
    kLink,
    kRects,
    kMotivs,
    kSprites,
    kPoints,
    kStrings,
    kInts,
    kPaths,
    kFloats,
    kLinks,
};

TTableDef valueDefinition() {
    TTableDef values(kValue, kValueTable, 1, -1);
    const int types[][2] = {
        {kBool, kDataBool},          {kInt, kDataInt},          {kFloat, kDataFloat},
        {kString, kDataString},      {kPath, kDataPath},        {kPoint, kDataPoint},
        {kRect, kDataRect},          {kMotiv, kDataMotiv},      {kSprite, kDataSprite},
        {kLink, kDataLink},          {kRects, kDataRectList},   {kMotivs, kDataMotivList},
        {kSprites, kDataSpriteList}, {kPoints, kDataPointList}, {kStrings, kDataStringList},
        {kInts, kDataIntList},       {kPaths, kDataPathList},   {kFloats, kDataFloatList},
        {kLinks, kDataLinkList}};
    // The fields differ in id and type code; the last two arguments are the same throughout.
    for (const auto& field : types) {
        values.addField(TFieldDef(field[0], field[1], 1, -1));
    }
    return values;
}

class DataRefTest : public ::testing::Test {
protected:
    // The table has to be known to the document before makeValues can create an object in it.
    DataRefTest() { doc->addTable(kValues, kValueTable, valueDefinition()); }

    TDataRef makeRoom() { return doc->createObject(kRoomTable, TDataRef(), -1); }
    TDataRef makeItem(const TDataRef& parent = TDataRef(), int field = -1) {
        return doc->createObject(kItemTable, parent, field);
    }
    TDataRef makeValues() { return doc->createObject(kValueTable, TDataRef(), -1); }
    // Looks at the link from the target's side, in the back links it has recorded. The target must
    // be alive.
    static bool hasReferrer(const TDataRef& target, const TDataRef& referrer, int field) {
        return target.getNode()->getGroup()->hasReferrer(referrer, field);
    }
    // Copies the linked objects out in list order. A link whose target was deleted shows up as a
    // null reference and is not left out.
    static std::vector<TDataRef> targets(const TDataRef& object, int field) {
        TDataRefList list;
        object.getLinks(field, 0, list);
        std::vector<TDataRef> out;
        for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i));
        return out;
    }

    // Held by pointer so that a test can destroy the document early and look at the references
    // left over. The helpers above must not be called after that.
    std::unique_ptr<TDocument> doc = std::make_unique<TDocument>();
};

// Every getter on a reference: the defaults for a null one, for a missing field, and for a
// field of another type.
void expectDefaults(const TDataRef& ref, int field) {
    EXPECT_EQ(ref.getInt(field), -1);
    EXPECT_EQ(ref.getFloat(field), -1.0f);
    EXPECT_FALSE(ref.getBool(field));
    EXPECT_EQ(ref.getString(field), "");
    EXPECT_TRUE(ref.getPath(field).isEmpty());
    EXPECT_TRUE(pointEquals(ref.getPoint(field), TPoint{-1, -1}));
    EXPECT_TRUE(rectEquals(ref.getRect(field), TRect{-1, -1, -1, -1}));
    EXPECT_TRUE(ref.getMotiv(field) == TMotiv());
    EXPECT_TRUE(ref.getSprite(field) == TSpriteDef());
    EXPECT_TRUE(ref.getLink(field).isNull());
    EXPECT_EQ(ref.getCount(field), 0);
}

TEST_F(DataRefTest, GettersAnswerDefaultsForNullReferencesMissingFieldsAndOtherTypes) {
    expectDefaults(TDataRef(), kInt);
    // A reference with a document but no object counts as null just like an empty one.
    expectDefaults(TDataRef(doc.get(), nullptr), kInt);

    const TDataRef room = makeRoom();
    TLogCapture log;
    // A room has no item value field, so the defaults come with a log entry.
    expectDefaults(room, kItemValue);
    EXPECT_TRUE(log.contains("TDataGroup::find_const - field not found 66 ItemValue\n"));

    // Emptied so that the last check sees just what the wrong-type reads produce. The field exists
    // there, so nothing is logged.
    log.clear();
    expectDefaults(makeValues(), kStrings);
    EXPECT_EQ(log.text(), "");
}

TEST_F(DataRefTest, SettersStoreEveryTypeAndGettersReadItBack) {
    TDataRef values = makeValues();
    TMotiv motiv;
    motiv.setRect(TRect{0, 0, 9, 19});
    TSpriteDef sprite(motiv);
    sprite.setName("walk");
    const TFilePath path("pictures/door.png");

    EXPECT_TRUE(values.setBool(kBool, true));
    EXPECT_TRUE(values.setInt(kInt, 7));
    EXPECT_TRUE(values.setFloat(kFloat, 2.5f));
    EXPECT_TRUE(values.setString(kString, "door"));
    EXPECT_TRUE(values.setPath(kPath, path));
    EXPECT_TRUE(values.setPoint(kPoint, TPoint{3, 4}));
    EXPECT_TRUE(values.setRect(kRect, TRect{1, 2, 3, 4}));
    EXPECT_TRUE(values.setMotiv(kMotiv, motiv));
    EXPECT_TRUE(values.setSprite(kSprite, sprite));
    EXPECT_TRUE(values.setRects(kRects, {TRect{1, 1, 2, 2}}));
    EXPECT_TRUE(values.setMotivs(kMotivs, {motiv, motiv}));
    EXPECT_TRUE(values.setSprites(kSprites, {sprite}));
    // The middle point, with its large negative coordinates, is stored and counted like the
    // others, giving 3 on reading.
    EXPECT_TRUE(values.setPoints(kPoints, {TPoint{1, 2}, TPoint{-10000, -10000}, TPoint{5, 6}}));
    EXPECT_TRUE(values.setInts(kInts, {4, 5}));
    EXPECT_TRUE(values.setFloats(kFloats, {0.5f}));

    EXPECT_TRUE(values.getBool(kBool));
    EXPECT_EQ(values.getInt(kInt), 7);
    EXPECT_EQ(values.getFloat(kFloat), 2.5f);
    EXPECT_EQ(values.getString(kString), "door");
    EXPECT_TRUE(values.getPath(kPath).equals(path));
    EXPECT_TRUE(pointEquals(values.getPoint(kPoint), TPoint{3, 4}));
    EXPECT_TRUE(rectEquals(values.getRect(kRect), TRect{1, 2, 3, 4}));
    EXPECT_TRUE(values.getMotiv(kMotiv) == motiv);
    EXPECT_EQ(values.getSprite(kSprite).getName(), "walk");

    std::vector<TRect> rects;
    std::vector<TMotiv> motivs;
    std::vector<TSpriteDef> sprites;
    std::vector<TPoint> points;
    std::vector<int> ints;
    std::vector<float> floats;
    EXPECT_EQ(values.getRects(kRects, rects), 1);
    EXPECT_EQ(values.getMotivs(kMotivs, motivs), 2);
    EXPECT_EQ(values.getSprites(kSprites, sprites), 1);
    EXPECT_EQ(values.getPoints(kPoints, points), 3);
    EXPECT_EQ(values.getInts(kInts, ints), 2);
    // The same getter name serves float lists, chosen by the type of the vector passed in.
    EXPECT_EQ(values.getInts(kFloats, floats), 1);
    EXPECT_EQ(ints, (std::vector<int>{4, 5}));
    EXPECT_EQ(floats, (std::vector<float>{0.5f}));
}

TEST_F(DataRefTest, SettersAnswerWhetherTheStoredValueChanged) {
    TDataRef values = makeValues();
    TLogCapture log;
    struct Row {
        const char* what;
        bool answer;
        int stored;
    };
    // The rows depend on their order: after the second one the field holds 7, and the remaining
    // rows must leave it so.
    const Row rows[] = {
        {"default", false, -1}, {"new", true, 7}, {"same", false, 7}, {"float", false, 7}, {"bool", false, 7},
    };
    for (const Row& row : rows) {
        const std::string what = row.what;
        bool answer = false;
        if (what == "float") {
            // The field is an int field, so the float is neither converted nor stored.
            answer = values.setFloat(kInt, 8.0f);
        } else if (what == "bool") {
            answer = values.setBool(kInt, true);
        } else {
            answer = values.setInt(kInt, what == "default" ? -1 : 7);
        }
        EXPECT_EQ(answer, row.answer) << what;
        EXPECT_EQ(values.getInt(kInt), row.stored) << what;
    }
    EXPECT_FALSE(values.setInt(kItemValue, 1));
    EXPECT_TRUE(log.contains("TDataGroup::find - field not found 66 ItemValue\n"));
    EXPECT_FALSE(TDataRef().setInt(kInt, 1));
    EXPECT_FALSE(TDataRef(doc.get(), nullptr).setString(kString, "x"));
}

TEST_F(DataRefTest, GetFloatReadsIntFieldsOnly) {
    TDataRef values = makeValues();
    values.setInt(kInt, 7);
    values.setBool(kBool, true);
    // An int is converted on reading, 7 to 7.0, but a bool is not: true gives the default -1 and
    // not 1.
    EXPECT_EQ(values.getFloat(kInt), 7.0f);
    EXPECT_EQ(values.getFloat(kBool), -1.0f);
}

TEST_F(DataRefTest, ListGettersKeepTheCallersListForNullReferencesAndMissingFields) {
    TDataRef values = makeValues();
    values.setInts(kInts, {9});
    std::vector<int> list{1, 2, 3};
    // A null reference answers 0 without touching the list, which still has its three entries.
    EXPECT_EQ(TDataRef().getInts(kInts, list), 0);
    EXPECT_EQ(list.size(), 3u);
    // For a missing field the answer is the size of the caller's untouched list. A positive result
    // therefore does not prove that anything was read.
    EXPECT_EQ(values.getInts(kItemValue, list), 3);
    EXPECT_EQ(list.size(), 3u);
    // On success the old content is replaced and not extended, so 1, 2, 3 becomes 9.
    EXPECT_EQ(values.getInts(kInts, list), 1);
    EXPECT_EQ(list, std::vector<int>{9});
}

TEST_F(DataRefTest, GetLinksClearsForMissingFieldsButGetLinkListDoesNot) {
    const TDataRef room = makeRoom();
    TDataRefList list;
    list.add(room);
    list.add(room);
    EXPECT_FALSE(TDataRef().getLinks(kRoomItems, 3, list));
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(TDataRef().getLinkList(kRoomItems, list));
    EXPECT_EQ(list.count(), 2);

    TLogCapture log;
    // A missing field leaves the two entries alone, so the caller must look at the answer before
    // using the list.
    EXPECT_FALSE(room.getLinkList(kItemValue, list));
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(log.contains("TDataGroup::find_const - field not found 66 ItemValue\n"));
    // The field exists but holds no links: the answer is true and the list is emptied.
    EXPECT_TRUE(room.getLinkList(kRoomItems, list));
    EXPECT_EQ(list.count(), 0);

    list.add(room);
    // In contrast to getLinkList, the list is cleared although the field is missing.
    EXPECT_FALSE(room.getLinks(kItemValue, 1, list));
    EXPECT_EQ(list.count(), 0);
    // An existing but empty field also answers false here, where getLinkList answered true.
    EXPECT_FALSE(room.getLinks(kRoomItems, 1, list));
}

TEST_F(DataRefTest, GetCountCountsEveryListType) {
    TDataRef values = makeValues();
    values.setMotivs(kMotivs, {TMotiv(), TMotiv(), TMotiv()});
    TData paths(TFieldDef(kPaths, kDataPathList, 1, -1));
    // The path list is put together as a value and stored through the group, the value being built
    // from a field definition of the matching type.
    paths.v_type<TPathList>() = {TFilePath("a.png"), TFilePath("b.png")};
    values.getNode()->getGroup()->set(kPaths, paths);
    values.setLinks(kLinks, TDataRefList());
    // On a list field setLink appends, so the empty list set just before becomes one entry.
    values.setLink(kLinks, makeRoom());
    EXPECT_EQ(values.getCount(kMotivs), 3);
    EXPECT_EQ(values.getCount(kPaths), 2);
    EXPECT_EQ(values.getCount(kLinks), 1);
    EXPECT_EQ(values.getCount(kInts), 0);
    // A single value is not a list and counts as 0, even though the field exists.
    EXPECT_EQ(values.getCount(kInt), 0);
}

TEST_F(DataRefTest, DeletingAnObjectNullsEveryReferenceToIt) {
    TDataRef room = makeRoom();
    room.setInt(kRoomWidth, 5);
    const TDataRef other = room;
    TDataRef assigned;
    // Covers both ways to obtain a second reference: copy construction above and assignment here.
    assigned = room;
    const TDataRef item = makeItem();
    // The item variable is const and setLink changes the object, so the call goes through a
    // temporary reference to the same item.
    TDataRef(item).setLink(kItemRoom, room);
    room.deleteObject();
    for (const TDataRef* ref : std::initializer_list<const TDataRef*>{&room, &other, &assigned}) {
        EXPECT_TRUE(ref->isNull());
        EXPECT_EQ(ref->getInt(kRoomWidth), -1);
        EXPECT_EQ(ref->getName(), "");
        // Losing the object does not lose the document; the reference still knows where it
        // belonged.
        EXPECT_EQ(ref->getDocument(), doc.get());
    }
    EXPECT_TRUE(item.getLink(kItemRoom).isNull());
    EXPECT_TRUE(room == other);
    // Both sides are null, yet they differ, because the comparison takes the document into account
    // and the empty reference has none.
    EXPECT_FALSE(room == TDataRef());
}

TEST_F(DataRefTest, ReferencesRegisterOnceAndUnregisterOnRelease) {
    const TDataRef room = makeRoom();
    TDataNode& node = *room.getNode();
    // Taken after the room variable is bound, so the later figures count just the references added
    // by this test.
    const int base = node.refCount();
    TDataRef a = room;
    TDataRef b;
    b = a;
    const TDataRef& same = b;
    // The alias makes this a self-assignment. It and the next line, which binds b to the room it
    // already refers to, must not add a second entry, so a and b together give base + 2.
    b = same;
    b = room;
    EXPECT_EQ(node.refCount(), base + 2);
    {
        std::vector<TDataRef> many(50, room);
        // Growing from 50 to 200 elements makes the vector reallocate. The relocated references
        // must neither vanish nor count twice: 200 plus a and b gives base + 202.
        many.resize(200, room);
        EXPECT_EQ(node.refCount(), base + 202);
    }
    a.release();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.getId().objectId, -1);
    // The vector has gone out of scope and a was released, which leaves b as the one extra entry.
    EXPECT_EQ(node.refCount(), base + 1);
}

TEST_F(DataRefTest, AMovedReferenceTakesTheSourcesPlaceInItsBindingList) {
    TDataRef room = makeRoom();
    // Without an object, the reference is kept in the document's own list, fetched below, and not
    // in that of an object.
    const TDataRef unbound(doc.get(), nullptr);
    TDataNode& node = *room.getNode();
    TNodeBinding& documentList = doc->unboundRefs();
    // Moved-to references, made by moving into a new reference or over one bound elsewhere.
    std::optional<TDataRef> moved[4];
    // The slots fill in loop order: 0 and 1 come from the room, 2 and 3 from the unbound
    // reference, with the constructed one first and the assigned one second in each pair. The
    // checks at the end pick them by these numbers.
    int made = 0;
    for (const TDataRef* bound : std::initializer_list<const TDataRef*>{&room, &unbound}) {
        for (bool assign : {false, true}) {
            TDataRef source = *bound;
            // The own id marks the source, so that the checks can tell whether it travels with the
            // move.
            source.setOwnId(TObjectId(7, kRoomTable, -1, -1));
            // Both counts are taken while the source is bound, so a correct move leaves them
            // unchanged.
            const int roomRefs = node.refCount();
            const int documentRefs = documentList.count();
            std::optional<TDataRef>& to = moved[made++];
            if (assign) {
                // The target is first bound to another object, so the move assignment has to take
                // it out of that item's list before it joins the new one.
                to.emplace(makeItem());
                *to = std::move(source);
            } else {
                to.emplace(std::move(source));
            }
            EXPECT_TRUE(*to == *bound);
            EXPECT_EQ(to->getOwnId().objectId, 7);
            // A moved-from reference is empty in full, without document or own id, unlike one
            // whose object was deleted.
            EXPECT_TRUE(source.isNull());
            EXPECT_EQ(source.getDocument(), nullptr);
            EXPECT_EQ(source.getOwnId().objectId, -1);
            // The source's place went to the moved-to reference: no list holds one more.
            EXPECT_EQ(node.refCount(), roomRefs);
            EXPECT_EQ(documentList.count(), documentRefs);
        }
    }
    // Growing and sorting move the references too; each stays in its list.
    const int roomRefs = node.refCount();
    std::vector<TDataRef> many;
    // Fifty entries refer to the room and fifty are unbound, hence the + 50 below.
    for (int i = 0; i < 100; ++i) many.push_back(i % 2 == 0 ? room : unbound);
    // Sorts references with an object to the front, since false compares less than true. The first
    // element is then bound to the room and the last one to the document's list.
    std::sort(many.begin(), many.end(),
              [](const TDataRef& a, const TDataRef& b) { return a.isNull() < b.isNull(); });
    EXPECT_EQ(node.refCount(), roomRefs + 50);
    room.deleteObject();
    // These references reached their place by moving or sorting. If one had lost its list entry on
    // the way, the deletion could not have turned it null.
    for (const TDataRef* ref : {&*moved[0], &*moved[1], &many.front()}) {
        EXPECT_TRUE(ref->isNull());
        EXPECT_EQ(ref->getDocument(), doc.get());
    }
    doc.reset();
    // Slot 0 followed the room until its deletion, while the others here were unbound from the
    // start. The end of the document has to reach both kinds.
    for (const TDataRef* ref : {&*moved[0], &*moved[2], &*moved[3], &many.back()}) {
        EXPECT_EQ(ref->getDocument(), nullptr);
    }
}

// A reference held inside the document heads a list of its own; moving it keeps the other
// list's references bound.
TEST_F(DataRefTest, AMovedHeldReferenceLeavesTheOtherListIntact) {
    TDataRef room = makeRoom();
    const TDataNode& node = *room.getNode();
    const TDataRef plain = room;
    TDataRef held;
    // Binds the reference as one held on behalf of the document, while plain and room are ordinary
    // references to the same object.
    held.assignHeld(room, doc.get());
    const int roomRefs = node.refCount();
    TDataRef moved(std::move(held));
    EXPECT_EQ(node.refCount(), roomRefs);
    room.deleteObject();
    // The plain reference belongs to the other list and would miss the deletion if the move had
    // broken the chain.
    EXPECT_TRUE(plain.isNull());
    EXPECT_TRUE(moved.isNull());
}

TEST_F(DataRefTest, ReferencesOutliveTheirDocument) {
    TDataRef room = makeRoom();
    TDataRef deleted = makeItem();
    deleted.deleteObject();
    TDataRef unbound(doc.get(), nullptr);
    doc.reset();
    // Three states are covered: the object was alive when the document ended, had been deleted
    // before, or had not been there at all.
    for (TDataRef* ref : {&room, &deleted, &unbound}) {
        EXPECT_TRUE(ref->isNull());
        EXPECT_EQ(ref->getDocument(), nullptr);
        expectDefaults(*ref, kRoomWidth);
        EXPECT_FALSE(ref->setInt(kRoomWidth, 3));
        EXPECT_FALSE(ref->setName("x"));
        // Operations that return a reference answer with a null one when the document is gone.
        EXPECT_TRUE(ref->newSavedObject(kSaveTable).isNull());
        EXPECT_TRUE(ref->moveOrderUp().isNull());
    }
    TDataRef copy = room;
    // With the document gone as well, nothing distinguishes the copy from an empty reference,
    // unlike after a mere deletion.
    EXPECT_TRUE(copy == TDataRef());
}

TEST_F(DataRefTest, SetLinkWithANullTargetRemovesTheLinkAndTheBackLink) {
    TDataRef item = makeItem();
    const TDataRef room = makeRoom();
    EXPECT_TRUE(item.setLink(kItemRoom, room));
    EXPECT_TRUE(hasReferrer(room, item, kItemRoom));
    EXPECT_TRUE(item.setLink(kItemRoom, TDataRef()));
    EXPECT_TRUE(item.getLink(kItemRoom).isNull());
    // Link and back link go together; a stale back link would still list the item among the room's
    // referrers.
    EXPECT_FALSE(hasReferrer(room, item, kItemRoom));

    item.setLink(kItemRoom, room);
    // The cast picks the overload that takes a pointer, and a null pointer clears the link like a
    // null reference does.
    item.setLink(kItemRoom, static_cast<const TDataRef*>(nullptr));
    EXPECT_TRUE(item.getLink(kItemRoom).isNull());
    EXPECT_FALSE(TDataRef().setLink(kItemRoom, room));
    // The link is already empty at this point, and removing it again still answers true.
    EXPECT_TRUE(item.removeLink(kItemRoom, TDataRef()));
}

TEST_F(DataRefTest, SetLinksKeepsOwnedAndDeadLinksAndAppendsTheNewOnes) {
    TDataRef room = makeRoom();
    const TDataRef owned = makeItem(room, kRoomItems);
    TDataRef first = makeItem();
    const TDataRef second = makeItem();
    room.setLink(kRoomItems, first);
    room.setLink(kRoomItems, second);
    ASSERT_EQ(room.getCount(kRoomItems), 3);

    // Setting an empty list drops the two referring links together with their back links, but the
    // owned item stays.
    EXPECT_TRUE(room.setLinks(kRoomItems, TDataRefList()));
    EXPECT_EQ(targets(room, kRoomItems), std::vector<TDataRef>{owned});
    EXPECT_FALSE(hasReferrer(first, room, kRoomItems));

    room.setLink(kRoomItems, first);
    // The deleted target leaves a dead entry in the list, which the next setLinks is expected to
    // keep.
    first.deleteObject();
    const TDataRef third = makeItem();
    const TDataRef fourth = makeItem();
    TDataRefList wanted;
    wanted.add(third);
    wanted.add(TDataRef());
    wanted.add(fourth);
    // The new links are appended in the walking direction of the list, so fourth comes before
    // third.
    wanted.setReverse(true);
    EXPECT_TRUE(room.setLinks(kRoomItems, wanted));
    const std::vector<TDataRef> now = targets(room, kRoomItems);
    // The four entries are the owned item, the dead link, fourth and third. The null reference in
    // the wanted list added nothing.
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(room.getNode()->getGroup()->getValue(kRoomItems).c_type<t_links>().links()[2].getRef(), fourth);
    EXPECT_EQ(room.getNode()->getGroup()->getValue(kRoomItems).c_type<t_links>().links()[3].getRef(), third);
    EXPECT_EQ(std::count(now.begin(), now.end(), TDataRef(doc.get(), nullptr)), 1);
}

TEST_F(DataRefTest, AnOwnedLinkTakesItsTargetAlongWhenTheOwnerIsDeleted) {
    TDataRef room = makeRoom();
    const TDataRef item = makeItem();
    room.setOwnedLink(kRoomItems, item);
    // On a null reference the call does nothing, so the room's list still holds one link.
    TDataRef().setOwnedLink(kRoomItems, item);
    // Refers to the vector inside the stored value, so it must not be read once the room is
    // deleted.
    const std::vector<t_link>& links =
        room.getNode()->getGroup()->getValue(kRoomItems).c_type<t_links>().links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links[0].isOwned());
    // An owned link records no referrer on its target; back links belong to referring links.
    EXPECT_FALSE(hasReferrer(item, room, kRoomItems));
    room.deleteObject();
    EXPECT_TRUE(item.isNull());
}

TEST_F(DataRefTest, OrderAndParentOfTheObject) {
    const TDataRef room = makeRoom();
    TDataRef a = makeItem(room, kRoomItems);
    TDataRef b = makeItem(room, kRoomItems);
    EXPECT_EQ(a.getParent(), room);
    EXPECT_EQ(a.getParentField(), kRoomItems);
    EXPECT_TRUE(TDataRef().getParent().isNull());
    EXPECT_EQ(TDataRef().getParentField(), -1);
    // The two items trade places and the answer is the neighbour that was passed, so b ends at 0
    // and a at 1.
    EXPECT_EQ(b.moveOrderUp(), a);
    EXPECT_EQ(b.getOrder(), 0);
    EXPECT_EQ(a.getOrder(), 1);
    a.setOrder(9);
    EXPECT_EQ(a.getOrder(), 9);
    EXPECT_EQ(TDataRef().getOrder(), -1);
    EXPECT_TRUE(b.setName("Hall"));
    // Like the value setters, setName answers whether something changed.
    EXPECT_FALSE(b.setName("Hall"));
    EXPECT_EQ(b.getName(), "Hall");
}

TEST_F(DataRefTest, SavedObjectsAndDependents) {
    TDataRef room = makeRoom();
    const TDataRef a = makeItem(room, kRoomItems);
    TDataRef item = makeItem();
    item.setLink(kItemRoom, room);
    const TDataRef saved = room.newSavedObject(kSaveTable);
    // The new object points back to the room through its saved-object field, and findSavedObject
    // leads from the room to it.
    EXPECT_EQ(saved.getLink(kSavedObject), room);
    EXPECT_EQ(room.findSavedObject(kSaveTable), saved);
    EXPECT_TRUE(item.findSavedObject(kSaveTable).isNull());
    EXPECT_TRUE(TDataRef().newSavedObject(kSaveTable).isNull());

    TDataRefList owned;
    TDataRefList referrers;
    // Starts as true to show that the call itself writes false into it.
    bool veto = true;
    EXPECT_FALSE(room.collectDependents(owned, referrers, 1, veto));
    EXPECT_FALSE(veto);
    ASSERT_EQ(owned.count(), 1);
    EXPECT_EQ(owned.at(0), a);
    // Besides the item, the saved object counts as a referrer because it links to the room. The
    // item created under the room is listed as owned instead.
    EXPECT_EQ(referrers.count(), 2);
}

}  // namespace
