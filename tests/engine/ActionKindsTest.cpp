/*
 * Checks how one input event becomes an ordered list of kind numbers, and how a stored action is
 * matched against one of those kinds. The two tests are separate tables: the first feeds plain
 * situations to buildActionKinds and needs no engine, the second makes real action records in a
 * harness and passes them to actionMatchesKind. The numbers are the link between the halves, since
 * a kind produced by an event has an effect just when a record's type, command and fixture fit it.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/ActionKinds.h"
#include "engine/CommandState.h"

namespace {

// The kinds are compared as whole vectors, so a kind too many, one missing or two swapped fails
// the row.
TEST(ActionKindsTest, EventsProduceTheirKindsInOrder) {
    using S = TCommandState;
    struct TRow {
        const char* name;
        // Holds the event and then six flags filled in by position. They are all bool, so swapping
        // two of them in a row still compiles and silently tests another situation.
        TEventSituation situation;
        std::vector<int> kinds;
        bool applies;
        bool itemUsed;
    };
    // The rows are best read in pairs. A double click away gives 13, 7, 18, while one at the
    // object gives 12, 13, 7, 8, 10, 18: its own kinds come first and the plain click's list
    // follows. On a menu the list stops after 7, even though the flag for being at the object is
    // set too.
    const TRow rows[] = {
        {"click at the object", {S::kLeftClick, false, true, false, false, false, false}, {7, 8, 10, 18}, true, false},
        {"click on a menu", {S::kLeftClick, true, true, false, false, false, false}, {7}, false, false},
        {"click away", {S::kLeftClick, false, false, false, false, false, false}, {7, 18}, false, false},
        {"click on a button", {S::kLeftClick, false, true, true, false, false, false}, {7, 10, 18}, true, false},
        {"standard command", {S::kLeftClick, false, true, false, false, false, true}, {7, 8, 10, 18}, false, false},
        {"picked item", {S::kLeftClick, false, true, false, true, true, true}, {7, 8, 3, 20}, true, true},
        {"item not picked", {S::kLeftClick, false, true, false, true, false, false}, {7, 8, 11, 19}, true, false},
        {"item away", {S::kLeftClick, false, false, false, true, false, false}, {7, 19}, false, false},
        {"double click away", {S::kDoubleClick, false, false, false, false, false, false}, {13, 7, 18}, false, false},
        {"double click at", {S::kDoubleClick, false, true, false, false, false, false}, {12, 13, 7, 8, 10, 18}, true,
         false},
        {"long press on a menu", {S::kLongPressRelease, true, true, false, false, false, false}, {15, 7}, false, false},
        {"long press at", {S::kLongPressRelease, false, true, false, false, false, false}, {14, 15, 7, 8, 10, 18}, true,
         false},
        {"right click at", {S::kRightClick, false, true, false, false, false, false}, {8, 0, 16}, false, false},
        {"right click away", {S::kRightClick, false, false, false, false, false, false}, {16}, false, false},
        {"enters", {S::kMouseEnters, false, true, false, false, false, false}, {1}, false, false},
        {"leaves", {S::kMouseLeaves, false, true, false, false, false, false}, {2}, false, false},
    };
    for (const TRow& row : rows) {
        const TActionKinds kinds = buildActionKinds(row.situation);
        EXPECT_EQ(kinds.kinds, row.kinds) << row.name;
        EXPECT_EQ(kinds.applies, row.applies) << row.name;
        EXPECT_EQ(kinds.itemUsed, row.itemUsed) << row.name;
    }
}

// The current command is Use in each row, so the Look row can fail only through its command link.
TEST(ActionKindsTest, ActionsMatchByTypeCommandAndItem) {
    TEngineHarness h;
    TDataRef bag = h.build.addBag("B", false);
    TDataRef use = h.build.addButton(bag, "Use", 1);
    TDataRef look = h.build.addButton(bag, "Look", 1);
    TDataRef key = h.build.addObject(h.screen, "Key", "k.png", TRect{0, 0, 1, 1});
    TDataRef coin = h.build.addObject(h.screen, "Coin", "c.png", TRect{0, 0, 1, 1});
    // Adds a fresh record to the screen at each call. A null reference for command or fixture
    // means that the action does not ask for one.
    auto action = [&](int type, const TDataRef& command, const TDataRef& fixture) {
        TDataRef record = h.build.addAction(h.screen, XmlId::ScreenActions, type);
        record.setLink(XmlId::ActionCommand, command);
        record.setLink(XmlId::ActionFixture, fixture);
        return record;
    };
    const TDataRef none;
    struct TRow {
        const char* name;
        TDataRef action;
        int kind;
        TDataRef item;
        bool matches;
    };
    // Type and kind need not be equal. Type 6 answers kind 10 when it has no fixture and kind 11
    // when its fixture is the item in use; type 17 answers 18 but not 10.
    const TRow rows[] = {
        {"same type", action(7, none, none), 7, none, true},
        {"other type", action(7, none, none), 16, none, false},
        {"picked item is the fixture", action(3, none, key), 3, key, true},
        {"picked item is another", action(20, none, key), 20, coin, false},
        {"command at the element", action(6, use, none), 10, none, true},
        {"other command at the element", action(6, look, none), 10, none, false},
        {"command at the element, with a fixture", action(6, use, key), 10, none, false},
        {"command anywhere", action(17, use, none), 18, none, true},
        {"command anywhere is not at the element", action(17, use, none), 10, none, false},
        {"command at the element with its item", action(6, use, key), 11, key, true},
        {"command at the element with another item", action(6, use, key), 11, coin, false},
    };
    for (const TRow& row : rows) EXPECT_EQ(actionMatchesKind(row.action, row.kind, use, row.item), row.matches) << row.name;
}

}  // namespace
