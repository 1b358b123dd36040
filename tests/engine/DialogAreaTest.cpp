#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/DialogArea.h"
#include "engine/DialogWrap.h"
#include "graphics/ViewRecord.h"
#include "schema/TableIndex.h"
#include "store/SpriteDef.h"

namespace {

TEST(DialogWrapTest, ChoicesBreakAtSpacesByTheGamesRule) {
    struct TRow {
        const char* text;
        const char* wrapped;
    };
    const TRow rows[] = {
        {"aaa bbb ccc", "aaa\nbbb\nccc"},
        {"aaaaaa", "aaaaaa"},
        {"aa bb", "aa\nbb"},
        {"aa b", "aa\nb"},
        {"a b", "a b"},
        {"ab\ncd", "ab\ncd"},
        {"ab\r\ncd", "ab\r\ncd"},
        {"aaaaaa bb", "aaaaaa\nbb"},
        {"a bbbbbb", "a\nbbbbbb"},
        {"aaa bbbb cc", "aaa\nbbbb\ncc"},
        {"", ""},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(wrapChoiceText(row.text, 35, [](char) { return 10; }), row.wrapped) << row.text;
}

class DialogAreaTest : public ::testing::Test {
protected:
    DialogAreaTest() {
        hero = h.person("Hero");
        h.services.person = hero;
        h.services.textsEndAtOnce = true;
        font = hero.getLink(XmlId::PersonFont);
        h.services.fontList.load({font});
        dialog = h.build.addDialog(hero);
        currentView.reset();
        currentView.positionX = currentView.positionY = currentView.scrollX = currentView.scrollY = 0;
        currentView.width = currentView.sceneWidth = 640;
        currentView.height = currentView.sceneHeight = 480;
        currentView.viewRect = TRect{0, 0, 639, 479};
    }

    TDataRef choice(const std::string& text) { return h.build.addDialogPart(dialog, text); }
    int actionRecords() {
        TDataRefList all;
        h.game.getTableObjects(TableIndex::Actions, all, false);
        return all.count();
    }
    // The commands of the action started last, with the names of their links.
    std::vector<std::string> startedParts() {
        std::vector<std::string> parts;
        TDataRefList list;
        h.engine.actions().queued().back().action.getLinkList(XmlId::ActionActionParts, list);
        for (list.rewind(); !list.atEnd(); list.next()) {
            const TDataRef link = list.current().getLink(XmlId::ActionPartLink);
            const TDataRef alt = list.current().getLink(XmlId::ActionPartAltLink);
            parts.push_back(std::to_string(list.current().getInt(XmlId::ActionPartCommand)) + " " +
                            (link.isNull() ? "-" : link.getName()) + " " +
                            (alt.isNull() ? "-" : alt.getName()));
        }
        return parts;
    }
    // Hovers line i and clicks it.
    void take(int line) {
        const TRect rect = area.getLineRects()[static_cast<size_t>(line)];
        area.hitTest(TPoint{rect.left, rect.top});
        ASSERT_EQ(area.getHoveredLine(), line);
        area.click();
    }

    TEngineHarness h;
    TDialogArea area{h.engine};
    TDataRef hero, font, dialog;
};

TEST_F(DialogAreaTest, OnlyAvailableChoicesWithTheirConditionsAreOffered) {
    choice("first");
    choice("hidden").setBool(XmlId::DialogPartAvailable, false);
    TDataRef conditional = choice("conditional");
    conditional.setLink(XmlId::DialogPartCondition, h.condition("c", false));
    conditional.setBool(XmlId::DialogPartConditionValue, true);
    TDataRef matching = choice("matching<p>never shown");
    matching.setLink(XmlId::DialogPartCondition, h.condition("d", true));
    matching.setBool(XmlId::DialogPartConditionValue, true);
    area.open(dialog);
    EXPECT_TRUE(area.isOpen());
    EXPECT_EQ(area.getLineTexts(), (std::vector<std::string>{"first", "matching"}));
    EXPECT_EQ(area.getArea().top, 380);
    EXPECT_EQ(area.getLineRects()[0].top, 380);
    EXPECT_EQ(area.dialogOwner(), hero);
}

TEST_F(DialogAreaTest, ADialogRectangleWithoutTopUsesTheWindow) {
    hero.setRect(XmlId::PersonDialogArea, TRect{10, -1, 100, 100});
    choice("first");
    area.open(dialog);
    EXPECT_EQ(area.getArea().left, 0);
    EXPECT_EQ(area.getArea().right, 640);
    EXPECT_EQ(area.getArea().bottom, 480);
}

TEST_F(DialogAreaTest, LinesBelowTheRectangleWaitForScrolling) {
    hero.setRect(XmlId::PersonDialogArea, TRect{0, 380, 639, 400});
    TSpriteDef arrow;
    arrow.setPath(TFilePath("arrow.png"));
    arrow.setRect(TRect{0, 0, 9, 9});
    arrow.setPosition(TPoint{620, 380}, 100);
    hero.setSprite(XmlId::PersonDialogActiveScrollUp, arrow);
    arrow.setPosition(TPoint{620, 390}, 100);
    hero.setSprite(XmlId::PersonDialogActiveScrollDown, arrow);
    for (const char* text : {"one", "two", "three"}) choice(text);
    area.open(dialog);
    EXPECT_FALSE(area.canScrollUp());
    ASSERT_TRUE(area.canScrollDown());
    const TRect third = area.getLineRects()[2];
    area.hitTest(TPoint{third.left, third.top});
    EXPECT_EQ(area.getHoveredLine(), -1);
    area.hitTest(TPoint{625, 395});
    area.click();
    EXPECT_EQ(area.getScrollOffset(), 1);
    EXPECT_TRUE(area.canScrollUp());
    EXPECT_EQ(area.getLineRects()[1].top, 380);
    area.hitTest(TPoint{625, 385});
    area.click();
    EXPECT_EQ(area.getScrollOffset(), 0);
    EXPECT_EQ(area.getLineRects()[0].top, 380);
}

TEST_F(DialogAreaTest, AChoiceSaysItsTextHearsTheAnswerAndReturns) {
    TDataRef part = choice("question");
    TDataRef answer = h.text("answer");
    part.setLink(XmlId::DialogPartAnswerText, answer);
    part.getLink(XmlId::DialogPartText).setName("question");
    TDataRefList own;
    part.getLink(XmlId::DialogPartAction).getLinkList(XmlId::ActionActionParts, own);
    TDataRef ownText = own.at(0).getLink(XmlId::ActionPartLink);
    ownText.setName("own");
    choice("other");
    area.open(dialog);
    take(0);
    EXPECT_FALSE(area.isOpen());
    const std::vector<std::string> expected{"23 question Hero", "23 answer Hero", "23 own -",
                                            "13 " + dialog.getName() + " -"};
    EXPECT_EQ(startedParts(), expected);
}

TEST_F(DialogAreaTest, TheReturnDecidesHowTheConversationGoesOn) {
    TDataRef part = choice("bye");
    part.setBool(XmlId::DialogPartRemove, true);
    area.open(dialog);
    take(0);
    // The only choice is gone, so the dialog ends.
    EXPECT_EQ(startedParts().back(), "14 " + dialog.getName() + " -");
    area.open(dialog);
    EXPECT_TRUE(area.getLineTexts().empty());

    TDataRef leave = choice("leave");
    leave.setInt(XmlId::DialogPartReturn, 2);
    choice("stay");
    area.open(dialog);
    take(0);
    EXPECT_EQ(startedParts().back(), "14 " + dialog.getName() + " -");

    TDataRef own = choice("own start");
    TDataRef ownAction = own.getLink(XmlId::DialogPartAction);
    h.build.addActionPart(ownAction, 13);
    own.setInt(XmlId::DialogPartReturn, 2);
    area.open(dialog);
    take(2);
    for (const std::string& made : startedParts()) EXPECT_NE(made.substr(0, 3), "14 ");
}

TEST_F(DialogAreaTest, AChoiceWithoutActionPartsSaysNothing) {
    TDataRef part = choice("silent");
    TDataRefList parts;
    part.getLink(XmlId::DialogPartAction).getLinkList(XmlId::ActionActionParts, parts);
    TDataRef only = parts.at(0);
    only.deleteObject();
    area.open(dialog);
    take(0);
    EXPECT_TRUE(startedParts().empty());
    EXPECT_FALSE(area.isOpen());
}

TEST_F(DialogAreaTest, TheCopiesOfChosenActionsAreDeletedWhenTheyEnd) {
    choice("again");
    const int before = actionRecords();
    for (int round = 0; round < 20; ++round) {
        area.open(dialog);
        take(0);
        for (int tick = 0; tick < 4; ++tick) h.tick();
    }
    area.dropEndedCopies();
    EXPECT_EQ(actionRecords(), before);
}

}  // namespace
