/*
 * Drives the save slot pages of a screen view through a menu with four slot areas and ten fake
 * saves. SetUp fills the menu record and the save list before enterScreen, because entering the
 * screen is what builds the slots. The tests then scroll, select and read the slots back through
 * the view.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/ScreenView.h"

namespace {

class SaveSlotPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu.setBool(XmlId::ScreenMenu, true);
        menu.setRects(XmlId::ScreenSavegameAreas, {TRect{0, 0, 99, 74}, TRect{100, 0, 199, 74},
                                                    TRect{200, 0, 299, 74}, TRect{300, 0, 399, 74}});
        menu.setInt(XmlId::ScreenSavegameScrollStep, 4);
        // Four areas split ten saves into pages starting at 0, 4 and 8. The gap before 12 tells
        // highest number plus one (13) from count plus one (11).
        h.services.saves = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
        view.enterScreen(menu, false, false, false);
    }
    std::vector<bool> activeFlags() {
        std::vector<bool> flags;
        for (const auto& slot : pages().slots()) flags.push_back(slot->isActive());
        return flags;
    }
    TSaveSlotPages& pages() { return view.getSaveSlots(); }

    TEngineHarness h;
    TDataRef menu = h.build.addScreen("M", "m.png", TPoint{640, 480});
    TScreenView view{h.engine};
};

TEST_F(SaveSlotPagesTest, EverySaveGetsASlotOfTheFirstAreasSize) {
    EXPECT_EQ(pages().slots().size(), 10u);
    // Corners are inclusive: 99 - 0 + 1 = 100 wide, 74 - 0 + 1 = 75 high.
    EXPECT_EQ(h.services.count("makeSaveSlot 12 100x75"), 1);
    EXPECT_EQ(activeFlags(), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
}

TEST_F(SaveSlotPagesTest, ScrollingPagesByTheStep) {
    pages().scroll(false);
    EXPECT_EQ(pages().firstShown(), 4);
    EXPECT_EQ(activeFlags(), (std::vector<bool>{false, false, false, false, true, true, true, true, false, false}));
    pages().scroll(false);
    EXPECT_EQ(pages().firstShown(), 8);
    // Another step would give 12, past the last index 9, so the page stays.
    pages().scroll(false);
    EXPECT_EQ(pages().firstShown(), 8);
    view.draw();
    const auto& last = static_cast<const TFakeSaveSlot&>(*pages().slots()[9]);
    EXPECT_EQ(last.draws, 1);
    EXPECT_TRUE(rectEquals(last.shownAt, TRect{100, 0, 199, 74}));
    EXPECT_EQ(static_cast<const TFakeSaveSlot&>(*pages().slots()[7]).draws, 0);
    // The step is read anew from the record: 8 - 6 = 2, then 2 - 6 = -4 stops at 0.
    menu.setInt(XmlId::ScreenSavegameScrollStep, 6);
    pages().scroll(true);
    EXPECT_EQ(pages().firstShown(), 2);
    pages().scroll(true);
    EXPECT_EQ(pages().firstShown(), 0);
}

TEST_F(SaveSlotPagesTest, AnEmptyAreaSelectsANewSlot) {
    pages().scroll(false);
    pages().scroll(false);
    // The third area on the page at 8 means index 10, one past the last slot. A point outside the
    // areas keeps that selection.
    pages().selectAt(TPoint{250, 30});
    EXPECT_EQ(pages().selected(), 10);
    pages().selectAt(TPoint{500, 30});
    EXPECT_EQ(pages().selected(), 10);
    EXPECT_EQ(pages().selectedSlot(false), nullptr);
    TSaveSlot* created = pages().selectedSlot(true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getNumber(), 13);
    EXPECT_EQ(pages().selectedSlot(false), created);
}

TEST_F(SaveSlotPagesTest, AGameScreenHasNoSlots) {
    view.enterScreen(h.screen, false, false, false);
    EXPECT_TRUE(pages().slots().empty());
    EXPECT_EQ(pages().selected(), -1);
}

}  // namespace
