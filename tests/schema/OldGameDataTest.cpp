// Old games written at their version and loaded as the player loads them keep the data that
// the format upgrade copies, moves and walks: texts, links into moved records, border corners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/GameBuilder.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/OldGame.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A command that no step of the upgrade changes; the links of such parts only have to survive.
constexpr int kPlainCommand = 5;
// The command of a part whose link leads from a choice on to a further dialog; the dialog fixture
// uses it to join "greeting" to "more".
constexpr int kNextDialogCommand = 13;

// Takes an old game through a real file: a test fills source, load() writes it at a chosen version
// and reads it into game, and the checks then look at game alone. Source and game are separate
// stores, so a reference taken from source says nothing about the loaded game; records are found
// again by name, which is why the names in a test need to be unique within their table.
class OldGameDataTest : public ::testing::Test {
protected:
    // Building old empties source, so a test starts without the defaults of a new game and has to
    // create each record it needs.
    OldGameDataTest() : old(source) {}

    TDataRef add(int tableIndex, const TDataRef& parent, int fieldId, const std::string& name) {
        return old.add(tableIndex, parent, fieldId, name);
    }
    // An action part of action with that command, linking to target.
    TDataRef addPart(TDataRef& action, const std::string& name, int command, const TDataRef& target) {
        TDataRef part = add(TableIndex::ActionParts, action, XmlId::ActionActionParts, name);
        part.setInt(XmlId::ActionPartCommand, command);
        part.setLink(XmlId::ActionPartLink, target);
        return part;
    }
    // Writes the old game at version and loads the file as the player does.
    void load(int version) {
        TGameFileOptions options;
        options.version = version;
        const std::string path = dir.file("old.kvd");
        // A fatal check in a helper only leaves the helper. If writing or loading fails, the test
        // body still runs on and reports further failures against whatever game then holds.
        ASSERT_TRUE(writeGameFile(source, path, options));
        TLogCapture log;
        ASSERT_TRUE(game.loadGame(path, "")) << log.text();
    }
    // The one record of the table with that name in the game.
    static TDataRef namedIn(TKorvantineAdventure& in, int tableIndex, const std::string& name) {
        std::vector<TDataRef> found;
        // The false matters: without it, making the TOldGame would empty the store that is about
        // to be searched. The list is returned by value, so it outlives the temporary object.
        for (const TDataRef& record : TOldGame(in, false).records(tableIndex)) {
            if (record.getName() == name) found.push_back(record);
        }
        // This check is not fatal. With no match the caller gets a null reference, with several
        // the first one; the exact count also shows that an upgrade left no second record of that
        // name behind.
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? TDataRef() : found.front();
    }
    // Looks in the game being written, to find link targets before load(); named() below looks in
    // the loaded one.
    TDataRef record(int tableIndex, const std::string& name) { return namedIn(source, tableIndex, name); }
    TDataRef named(int tableIndex, const std::string& name) { return namedIn(game, tableIndex, name); }
    TDataRef linkOf(int tableIndex, const std::string& name, int fieldId = XmlId::ActionPartLink) {
        return named(tableIndex, name).getLink(fieldId);
    }

    // source has to be declared before old, because members are built in this order and old keeps
    // a reference to it.
    TKorvantineAdventure source;
    TOldGame old;
    TKorvantineAdventure game;
    TTempDir dir;
};

// A version-22 game: a room with its person, who walks with her own animations, and a door
// whose first dialog leads on to a second one.
class OldDialogGameTest : public OldGameDataTest {
protected:
    OldDialogGameTest() {
        TDataRef root = old.root();
        TDataRef room = add(TableIndex::Screens, root, XmlId::ScreenLinks, "room");
        TDataRef hero = add(TableIndex::Persons, root, XmlId::PersonLinks, "hero");
        // The room's person ties the door to the hero: after the upgrade the door's dialogs are
        // looked for among the dialogs of this person.
        room.setLink(XmlId::ScreenPerson, hero);
        root.setLink(XmlId::FirstScreen, room);
        // Four animations are named after directions and "wave" is not, so the tests can follow
        // one of each kind.
        for (const char* name : {"left", "right", "up", "down", "wave"})
            add(TableIndex::Animations, hero, XmlId::PersonAnimations, name);
        TDataRef door = add(TableIndex::Objects, room, XmlId::ScreenObjects, "door");
        TDataRef greeting = add(TableIndex::Dialogs, door, XmlId::ObjectDialogs, "greeting");
        // The order numbers make "greeting" the door's first dialog and "more" its second.
        greeting.setOrder(1);
        TDataRef more = add(TableIndex::Dialogs, door, XmlId::ObjectDialogs, "more");
        more.setOrder(2);
        TDataRef ask = add(TableIndex::DialogParts, greeting, XmlId::DialogDialogParts, "ask");
        TDataRef onAsk = add(TableIndex::Actions, ask, XmlId::DialogPartAction, "on ask");
        // This part is the only path from the first dialog to the second, and the upgrade turns it
        // into the next dialog of "ask".
        addPart(onAsk, "go on", kNextDialogCommand, more);
        add(TableIndex::DialogParts, more, XmlId::DialogDialogParts, "deeper");
        // The action starts without parts; each test adds parts linking to the records whose moves
        // it wants to follow.
        open = add(TableIndex::Actions, door, XmlId::ObjectActions, "open");
    }

    // The door's action.
    TDataRef open;
};

TEST_F(OldGameDataTest, PartsThatShareATextBothOwnOneThatKeepsItsWords) {
    // The fixture emptied the store, and newGame() brings back its one language, so the text built
    // below ends up with a single language entry.
    source.newGame();
    TGameBuilder build(source);
    TDataRef root = build.root();
    TDataRef action = build.addAction(root, XmlId::GameActions, -1);
    // A new part owns a new text; the second part names the first one's text instead of its own.
    TDataRef owner = build.addActionPart(action, kPlainCommand);
    owner.setName("owner");
    TDataRef text = owner.getLink(XmlId::ActionPartLink);
    text.setName("said");
    build.setText(text, {"keep me"});
    TDataRef sharer = build.addActionPart(action, kPlainCommand);
    sharer.setName("sharer");
    // From here both parts link to one text, which still belongs to the first part. The upgrade
    // has to give the second part a text of its own.
    sharer.setLink(XmlId::ActionPartLink, text);
    load(31);

    std::vector<TDataRef> texts;
    for (const char* name : {"owner", "sharer"}) {
        const TDataRef part = named(TableIndex::ActionParts, name);
        // The text is reached through its part because both texts are now called "said", and a
        // search by that name would find two.
        const TDataRef owned = part.getLink(XmlId::ActionPartLink);
        EXPECT_TRUE(TUpgradeRecords::isOwnedBy(owned, part, XmlId::ActionPartLink)) << name;
        EXPECT_EQ(owned.getName(), "said") << name;
        const std::vector<TDataRef> languages = TOldGame::links(owned, XmlId::TextAll);
        ASSERT_EQ(languages.size(), 1u) << name;
        EXPECT_EQ(languages[0].getString(XmlId::TextLanguageText), "keep me") << name;
        texts.push_back(owned);
    }
    // Equal words are not enough: the parts must own two different records, or a change to one
    // text would show in the other.
    EXPECT_NE(texts[0], texts[1]);
}

TEST_F(OldGameDataTest, LinksIntoAMovedFixtureReachItsMovedConditionAndAnimation) {
    TDataRef root = old.root();
    TDataRef hero = add(TableIndex::Persons, root, XmlId::PersonLinks, "hero");
    root.setLink(XmlId::GameFirstPerson, hero);
    TDataRef room = add(TableIndex::Screens, root, XmlId::ScreenLinks, "room");
    TDataRef fixtures = add(TableIndex::Screens, root, XmlId::ScreenLinks, "fixtures");
    // This link, not the screen's name, marks the screen whose objects become the game's fixtures.
    root.setLink(XmlId::FixtureScreen, fixtures);
    TDataRef lamp = add(TableIndex::Objects, fixtures, XmlId::ScreenObjects, "lamp");
    TDataRef lit = add(TableIndex::Conditions, lamp, XmlId::ObjectConditions, "lit");
    TDataRef glow = add(TableIndex::Animations, lamp, XmlId::ObjectAnimations, "glow");
    TDataRef door = add(TableIndex::Objects, room, XmlId::ScreenObjects, "door");
    // The links come from outside the fixture and point at three levels of it: its condition, its
    // animation and the object itself. Each has to follow when the lamp moves.
    door.setLink(XmlId::ObjectCondition, lit);
    TDataRef open = add(TableIndex::Actions, door, XmlId::ObjectActions, "open");
    addPart(open, "light", kPlainCommand, lit);
    addPart(open, "shine", kPlainCommand, glow);
    addPart(open, "look", kPlainCommand, lamp);
    load(25);

    // The lamp is found through the game's own fixture list, which proves the move before any link
    // is compared.
    const std::vector<TDataRef> moved = TOldGame::links(game.getRoot(), XmlId::GameFixtures);
    ASSERT_EQ(moved.size(), 1u);
    const std::vector<TDataRef> conditions = TOldGame::links(moved[0], XmlId::ObjectConditions);
    const std::vector<TDataRef> animations = TOldGame::links(moved[0], XmlId::ObjectAnimations);
    ASSERT_EQ(conditions.size(), 1u);
    ASSERT_EQ(animations.size(), 1u);
    // References are compared, not names, so a link that became null or still pointed at another
    // record would fail.
    EXPECT_EQ(linkOf(TableIndex::Objects, "door", XmlId::ObjectCondition), conditions[0]);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "light"), conditions[0]);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "shine"), animations[0]);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "look"), moved[0]);
}

TEST_F(OldDialogGameTest, LinksToChoicesFollowTheirDialogsThroughEveryMove) {
    // "ask" moves once, with the door's first dialog; "deeper" first under "ask" as its
    // follow-up, then again inside the first dialog.
    addPart(open, "offer", kPlainCommand, record(TableIndex::DialogParts, "ask"));
    addPart(open, "offer more", kPlainCommand, record(TableIndex::DialogParts, "deeper"));
    addPart(open, "go deeper", kPlainCommand, record(TableIndex::Dialogs, "more"));
    load(22);

    const std::vector<TDataRef> dialogs =
        TOldGame::links(named(TableIndex::Persons, "hero"), XmlId::PersonDialogs);
    // Only one dialog may be left at the top: "more" has moved below "ask" and no longer hangs
    // beside "greeting".
    ASSERT_EQ(dialogs.size(), 1u);
    // at() throws on an empty list, where indexing would be undefined behaviour.
    const TDataRef ask = TOldGame::links(dialogs[0], XmlId::DialogDialogParts).at(0);
    EXPECT_EQ(ask.getName(), "ask");
    const TDataRef more = ask.getLink(XmlId::DialogPartNextDialog);
    ASSERT_EQ(more.getName(), "more");
    const std::vector<TDataRef> deeper = TOldGame::links(more, XmlId::DialogDialogParts);
    ASSERT_EQ(deeper.size(), 1u);
    // The three links were set while the targets still belonged to the door, so they hold only if
    // each move also redirected the links to what it moved.
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "offer"), ask);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "offer more"), deeper[0]);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "go deeper"), more);
}

TEST_F(OldDialogGameTest, LinksToAPersonsAnimationsReachTheOutfitsCopies) {
    addPart(open, "greet", kPlainCommand, record(TableIndex::Animations, "wave"));
    addPart(open, "step", kPlainCommand, record(TableIndex::Animations, "left"));
    load(22);

    const TDataRef outfit = linkOf(TableIndex::Persons, "hero", XmlId::PersonCurrentOutfit);
    const std::vector<TDataRef> walks = TOldGame::links(outfit, XmlId::OutfitWalkAnimations);
    // All five animations end up in the outfit's walking list, "wave" included although it names
    // no direction.
    ASSERT_EQ(walks.size(), 5u);
    // The lookup expects a single record of that name, so it also shows that no original is left
    // beside the outfit's copy.
    const TDataRef wave = named(TableIndex::Animations, "wave");
    const TDataRef left = named(TableIndex::Animations, "left");
    EXPECT_EQ(wave.getParent(), outfit);
    EXPECT_EQ(left.getParent(), outfit);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "greet"), wave);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "step"), left);
}

TEST_F(OldGameDataTest, LinksIntoAButtonsAreaActionReachItsCopyUnlessTheOriginalStays) {
    TDataRef root = old.root();
    TDataRef bag = add(TableIndex::Bags, root, XmlId::BagLinks, "bag");
    TDataRef owning = add(TableIndex::Buttons, bag, XmlId::BagButtons, "owning");
    // This action is created under the button and so belongs to it; the upgrade moves it into the
    // button's action list.
    TDataRef enter = add(TableIndex::Actions, owning, XmlId::ButtonAreaAction, "enter");
    TDataRef hello = addPart(enter, "hello", kPlainCommand, TDataRef());
    TDataRef shared = add(TableIndex::Actions, root, XmlId::GameActions, "shared");
    TDataRef common = addPart(shared, "common", kPlainCommand, TDataRef());
    // The second button only links to an action that belongs to the game. That one must stay where
    // it is, since other records may use it too.
    add(TableIndex::Buttons, bag, XmlId::BagButtons, "referring").setLink(XmlId::ButtonAreaAction, shared);
    TDataRef caller = add(TableIndex::Actions, root, XmlId::GameActions, "caller");
    // The caller links to the owned action itself, to a part inside it and to a part of the shared
    // action, so both outcomes are covered.
    addPart(caller, "run enter", kPlainCommand, enter);
    addPart(caller, "run hello", kPlainCommand, hello);
    addPart(caller, "run common", kPlainCommand, common);
    load(40);

    const std::vector<TDataRef> copies =
        TOldGame::links(named(TableIndex::Buttons, "owning"), XmlId::ButtonActions);
    ASSERT_EQ(copies.size(), 1u);
    // Finding exactly one "enter" means that the copy replaced the original.
    EXPECT_EQ(named(TableIndex::Actions, "enter"), copies[0]);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "run enter"), copies[0]);
    EXPECT_EQ(linkOf(TableIndex::ActionParts, "run hello"), named(TableIndex::ActionParts, "hello"));
    EXPECT_EQ(named(TableIndex::ActionParts, "hello").getParent(), copies[0]);
    // The referring button's action stays in the game's actions, and so do the links to it.
    const TDataRef kept = linkOf(TableIndex::ActionParts, "run common");
    // Going up from the part "common" leads to the action "shared" and from there to the root, the
    // same path as before the upgrade.
    EXPECT_EQ(kept.getParent().getParent(), game.getRoot());
}

TEST_F(OldGameDataTest, ABorderKeepsTheCornerThatWasOnlyDroppedAsAStart) {
    TDataRef root = old.root();
    TDataRef hero = add(TableIndex::Persons, root, XmlId::PersonLinks, "hero");
    TDataRef room = add(TableIndex::Screens, root, XmlId::ScreenLinks, "room");
    room.setLink(XmlId::ScreenPerson, hero);
    // a heads the list and, with its third relation to a tail point, is no start.
    std::vector<TDataRef> corners;
    for (const TPoint position :
         {TPoint{0, 0}, TPoint{10, 0}, TPoint{10, 10}, TPoint{0, 10}, TPoint{50, 50}}) {
        corners.push_back(add(TableIndex::Points, room, XmlId::ScreenBorders, ""));
        corners.back().setPoint(XmlId::PointPosition, position);
    }
    // Relations are a list, so each setLink adds an entry, and linking both ways puts one into
    // each corner. The order of the calls therefore sets the order of each corner's relations.
    const auto relate = [&](size_t from, size_t to) {
        corners[from].setLink(XmlId::PointRelations, corners[to]);
        corners[to].setLink(XmlId::PointRelations, corners[from]);
    };
    relate(0, 1);
    relate(1, 2);
    relate(2, 3);
    relate(3, 0);
    // The fifth point gives corner 0 a third relation and has only one itself, so neither can
    // start a chain.
    relate(0, 4);
    load(20);

    std::vector<TPoint> border;
    named(TableIndex::Screens, "room").getPoints(XmlId::ScreenBorderPoints, border);
    // The walk starts at corner 1, whose relations are 0 and then 2. Taking the second first gives
    // 2, 3, 0 and, last, the start itself: (10,10), (0,10), (0,0), (10,0). The closing (-10000,
    // -10000) ends the polygon, and the fifth point does not appear.
    const std::vector<TPoint> expected{{10, 10}, {0, 10}, {0, 0}, {10, 0}, {-10000, -10000}};
    ASSERT_EQ(border.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(border[index].x, expected[index].x) << index;
        EXPECT_EQ(border[index].y, expected[index].y) << index;
    }
}

}  // namespace
