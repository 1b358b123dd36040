/*
 * Checks the bag panel: which items its slots show, how scrolling moves that window, what lies at
 * a point, and how commands and items react to clicks. Tests first add buttons to the bag's record
 * and then call load, which sorts them into slots, arrows, commands and plain elements. Items are
 * carried separately and shown by being made active. Fakes stand in for the interface and the
 * command state and log what they are told.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineHarness.h"
#include "FakeCommandState.h"
#include "FakeInterfaceServices.h"
#include "engine/Bag.h"
#include "engine/BagItem.h"
#include "store/SpriteDef.h"

namespace {

// Gives the four corners clockwise from the top left, then a closing point far outside that is not
// a corner.
std::vector<TPoint> square(int left, int top, int size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}, {-10000, -10000}};
}

class BagTest : public ::testing::Test {
protected:
    // The picture's inclusive edges make the bag 600 by 100, and a scroll moves by five items
    // unless a test changes the step.
    BagTest() {
        record = h.build.addBag("Inventory", true);
        TSpriteDef picture;
        picture.setPath(TFilePath("bag.png"));
        picture.setRect(TRect{0, 0, 599, 99});
        record.setSprite(XmlId::BagSprite, picture);
        record.setInt(XmlId::BagScrollStepSize, 5);
    }

    // The position counts from the bag's own top left corner, not from the screen's.
    TDataRef button(const std::string& name, int action, TPoint at) {
        TDataRef made = h.build.addButton(record, name, action);
        made.setPoints(XmlId::ButtonPolygon, square(at.x, at.y, 40));
        return made;
    }
    // Slots are 40 wide and start every 50, so there is a gap of 10 between neighbours that
    // belongs to none.
    void slots(int count) {
        for (int i = 0; i < count; ++i) button("slot" + std::to_string(i), 0, TPoint{100 + 50 * i, 10});
    }
    // The fixture owns the items and the bag gets plain pointers. A test that drops an item must
    // therefore take it out of the bag before it pops it here.
    void carry(int count) {
        for (int i = 0; i < count; ++i) {
            const TDataRef object =
                h.build.addObject(h.screen, "item" + std::to_string(i), "i.png", TRect{0, 0, 9, 9});
            items.push_back(std::make_unique<TBagItem>(object, h.services));
            bag.addItem(items.back().get());
        }
    }
    // Reads the window from the items themselves, as indices in the order they were carried.
    std::vector<int> shown() const {
        std::vector<int> active;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->isActive()) active.push_back(static_cast<int>(i));
        return active;
    }
    std::vector<int> range(int from, int to) const {
        std::vector<int> all;
        for (int i = from; i <= to; ++i) all.push_back(i);
        return all;
    }

    TEngineHarness h;
    TFakeInterfaceServices services;
    TBag bag{services};
    TDataRef record;
    std::vector<std::unique_ptr<TBagItem>> items;
};

// Twelve items in steps of five give windows starting at 0, 5 and 10, the last holding only items
// 10 and 11. A further step down would start at 15, past the end, so the window stays, and so it
// does for a step up from 0. Each arrow is active just when its step would move the window.
TEST_F(BagTest, ScrollingMovesTheWindowOfItemsByItsStep) {
    slots(5);
    button("up", 1, TPoint{0, 0});
    button("down", 2, TPoint{0, 50});
    bag.load(record);
    carry(12);
    struct TRow {
        bool up;
        int first;
    };
    EXPECT_EQ(shown(), range(0, 4));
    EXPECT_FALSE(bag.getScrollUpButton()->isActive());
    EXPECT_TRUE(bag.getScrollDownButton()->isActive());
    const TRow rows[] = {{false, 5}, {false, 10}, {false, 10}, {true, 5}, {true, 0}, {true, 0}};
    for (const TRow& row : rows) {
        bag.scroll(row.up);
        EXPECT_EQ(bag.getFirstShownItem(), row.first);
        EXPECT_EQ(shown(), range(row.first, std::min(row.first + 4, 11)));
        EXPECT_EQ(bag.getScrollUpButton()->isActive(), row.first > 0);
        EXPECT_EQ(bag.getScrollDownButton()->isActive(), row.first < 10);
    }
}

// Item 10 is alone in its window. Once it is gone the window would be empty, so it moves back one
// step to 5.
TEST_F(BagTest, RemovingTheFirstShownItemStepsTheWindowBack) {
    slots(5);
    bag.load(record);
    carry(11);
    bag.setFirstShownItem(10);
    EXPECT_EQ(shown(), range(10, 10));
    bag.removeItem(items[10].get());
    EXPECT_EQ(bag.getFirstShownItem(), 5);
    items.pop_back();
    EXPECT_EQ(shown(), range(5, 9));
    // A start beyond the items falls back to 0, not to the last full window.
    bag.setFirstShownItem(42);
    EXPECT_EQ(bag.getFirstShownItem(), 0);
}

// With a step of 0 a step back would not move at all and the bag would look empty. The window goes
// back by one item instead, from 2 to 1, and does not fill the other slots with item 0.
TEST_F(BagTest, WithoutAScrollStepRemovingTheFirstShownItemStillShowsOne) {
    record.setInt(XmlId::BagScrollStepSize, 0);
    slots(5);
    bag.load(record);
    carry(3);
    bag.setFirstShownItem(2);
    bag.removeItem(items[2].get());
    items.pop_back();
    EXPECT_EQ(bag.getFirstShownItem(), 1);
    EXPECT_EQ(shown(), range(1, 1));
}

TEST_F(BagTest, WithoutItemsBothArrowsAreInactive) {
    slots(2);
    button("up", 1, TPoint{0, 0});
    button("down", 2, TPoint{0, 50});
    // A second scroll-up button replaces the first.
    const TDataRef second = button("up2", 1, TPoint{0, 60});
    bag.load(record);
    EXPECT_EQ(bag.getScrollUpButton()->getObject(), second);
    EXPECT_FALSE(bag.getScrollUpButton()->isActive());
    EXPECT_FALSE(bag.getScrollDownButton()->isActive());
}

// The bag lies 500 down the screen, so the point 110, 520 is 110, 20 inside it and falls in the
// first slot, which spans 100 to 140. The third slot has no item and gives null, as does bare
// picture, though the bag still contains that point.
TEST_F(BagTest, PointsFindButtonsAndTheItemsInTheSlots) {
    slots(3);
    const TDataRef plain = button("plain", 4, TPoint{0, 0});
    button("ignored", 9, TPoint{0, 50});
    bag.load(record);
    carry(2);
    bag.setRect(0, 500, 600, 100);
    EXPECT_EQ(bag.elementAt(TPoint{10, 510})->getObject(), plain);
    EXPECT_EQ(bag.elementAt(TPoint{110, 520}), items[0].get());
    EXPECT_EQ(bag.elementAt(TPoint{160, 520}), items[1].get());
    EXPECT_EQ(bag.elementAt(TPoint{210, 520}), nullptr);
    EXPECT_EQ(bag.elementAt(TPoint{500, 590}), nullptr);
    EXPECT_TRUE(bag.containsPoint(TPoint{500, 590}));
    EXPECT_FALSE(bag.containsPoint(TPoint{500, 490}));
    EXPECT_EQ(bag.findElement(items[1]->getObject()), items[1].get());
    // Neither the slots nor the button with action 9 become elements, which leaves the plain one.
    EXPECT_EQ(bag.getElements().size(), 1u);
    // A hidden bag must not catch input meant for what is beneath, so it contains no point and
    // finds no element.
    bag.setVisible(false);
    EXPECT_FALSE(bag.containsPoint(TPoint{500, 590}));
    EXPECT_EQ(bag.elementAt(TPoint{10, 510}), nullptr);
    EXPECT_EQ(bag.findElement(plain), nullptr);
}

// Clearing takes away what load made from the buttons, but the carried items and the record stay
// with the bag.
TEST_F(BagTest, ClearingKeepsThePictureAndTheItems) {
    slots(1);
    button("plain", 4, TPoint{0, 0});
    bag.load(record);
    carry(1);
    bag.clear();
    EXPECT_TRUE(bag.getElements().empty());
    EXPECT_TRUE(bag.getItemSlots().empty());
    EXPECT_EQ(bag.getItems().size(), 1u);
    EXPECT_EQ(bag.getBagRecord(), record);
    EXPECT_TRUE(bag.containsPoint(TPoint{1, 1}));
}

// Loading selects the standard command at once and reports it, the cursor first. The next command
// follows the order in which the buttons were added, and after Give comes Look again.
TEST_F(BagTest, OneCommandIsSelectedAndTheNextWraps) {
    const TDataRef look = button("Look", 3, TPoint{0, 0});
    const TDataRef take = button("Take", 3, TPoint{50, 0});
    const TDataRef give = button("Give", 3, TPoint{100, 0});
    record.setLink(XmlId::BagStandardCommand, look);
    bag.load(record);
    EXPECT_EQ(bag.getSelectedCommandRecord(), look);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"cursor Look", "commandSelected"}));
    bag.selectNextCommand();
    EXPECT_EQ(bag.getSelectedCommandRecord(), take);
    bag.selectCommandByRecord(give);
    bag.selectNextCommand();
    EXPECT_EQ(bag.getSelectedCommandRecord(), look);
    // No button matches: the selection stays, but nothing is highlighted.
    bag.selectCommandByRecord(record);
    EXPECT_EQ(bag.getSelectedCommandRecord(), look);
}

// The button selects in the bag held by the command state, not in the bag it was loaded into. It
// leaves the event as it was, so the actions that follow still see a double click.
TEST_F(BagTest, ACommandButtonSelectsItselfBeforeItsActionsRun) {
    const TDataRef take = button("Take", 3, TPoint{0, 0});
    bag.load(record);
    TFakeBag commands;
    TFakeCommandState state;
    state.commandBag = &commands;
    state.event = TCommandState::kDoubleClick;
    bag.getElements()[0]->handleCommand(state, h.engine);
    EXPECT_EQ(commands.selected, take);
    EXPECT_EQ(state.event, TCommandState::kDoubleClick);
    state.event = TCommandState::kRightClick;
    // Emptied first, so that a selection made by the right click would show.
    commands.selected = TDataRef();
    bag.getElements()[0]->handleCommand(state, h.engine);
    EXPECT_TRUE(commands.selected.isNull());
}

// Scrolling goes to the item panel of the state, which may be another bag. The single false means
// one step down from the first call and nothing from the pointer entering.
TEST_F(BagTest, AScrollButtonScrollsTheItemPanel) {
    button("down", 2, TPoint{0, 0});
    bag.load(record);
    TFakeBag items;
    TFakeCommandState state;
    state.itemPanel = &items;
    bag.getElements()[0]->handleCommand(state, h.engine);
    state.event = TCommandState::kMouseEnters;
    bag.getElements()[0]->handleCommand(state, h.engine);
    EXPECT_EQ(items.scrolls, (std::vector<bool>{false}));
}

TEST_F(BagTest, AClickedItemIsPickedUpOrChosenForTheCommand) {
    TDataRef standard = button("Walk", 3, TPoint{0, 0});
    TDataRef useWith = button("Use", 3, TPoint{50, 0});
    // Type 1 is what sets Use apart from Look: it chooses the clicked item for the command without
    // picking it up.
    useWith.setInt(XmlId::ButtonType, 1);
    TDataRef look = button("Look", 3, TPoint{100, 0});
    record.setLink(XmlId::BagStandardCommand, standard);
    carry(1);
    TBagItem& item = *items[0];
    struct TRow {
        TDataRef command;
        bool draggable;
        bool chosen, picked;
    };
    // The standard command picks the item up only if the game lets objects be dragged. Use chooses
    // it even when dragging is off, and Look leaves it alone even when dragging is on.
    const TRow rows[] = {{standard, true, true, true},
                         {standard, false, false, false},
                         {useWith, false, true, false},
                         {look, true, false, false}};
    for (const TRow& row : rows) {
        h.game.getRoot().setBool(XmlId::GameDragableObjects, row.draggable);
        TFakeCommandState state;
        state.commandRecord = row.command;
        item.finishCommand(state, false, false, false, false, true, h.engine);
        EXPECT_EQ(state.itemRecord == item.getObject(), row.chosen) << row.command.getName();
        EXPECT_EQ(state.picked, row.picked) << row.command.getName();
        // A picked item must be reported by one carry call and nothing else.
        EXPECT_EQ(state.calls == std::vector<std::string>{"carry"}, row.picked) << row.command.getName();
    }
}

}  // namespace
