#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FakeCommandState.h"
#include "FakeInterfaceServices.h"
#include "engine/Bag.h"
#include "engine/GameCommandState.h"
#include "engine/ScreenView.h"

namespace {

class CommandStateTest : public ::testing::Test {
protected:
    CommandStateTest() {
        bagRecord = h.build.addBag("Interface", false);
        use = h.build.addButton(bagRecord, "Use", 3);
        TDataRef conjunction = use.getLink(XmlId::ButtonConjunction);
        if (conjunction.isNull())
            h.build.addText(use, XmlId::ButtonConjunction, {"with"});
        else
            h.build.setText(conjunction, {"with"});
        walk = h.build.addButton(bagRecord, "Walk", 3);
        bagRecord.setLink(XmlId::BagStandardCommand, walk);
        key = h.build.addObject(h.screen, "key", "key.png", TRect{0, 0, 9, 9});
        door = h.build.addObject(h.screen, "door", "door.png", TRect{0, 0, 9, 9});
        hero = h.person("Hero");
        h.services.person = hero;
        services.person = &person;
        services.interfacePanel = &bag;
        services.itemPanel = &bag;
    }

    TEngineHarness h;
    TFakeInterfaceServices services;
    TBag bag{services};
    TFakePerson person;
    TGameCommandState state{h.engine, services};
    TDataRef bagRecord, use, walk, key, door, hero;
};

TEST_F(CommandStateTest, ClickKindsBecomeEventKinds) {
    const int kinds[][2] = {{0, 1}, {1, 2}, {2, 0}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}};
    for (const auto& row : kinds) EXPECT_EQ(TGameCommandState::eventKindOfClick(row[0]), row[1]) << row[0];
}

TEST_F(CommandStateTest, TheMouseLeavesOneElementAndEntersTheNext) {
    TRecordingElement first(key, "key");
    TRecordingElement second(door, "door");
    state.setEventKind(3);
    state.setElementUnderMouse(&first);
    state.setElementUnderMouse(&first);
    state.setElementUnderMouse(&second);
    EXPECT_EQ(first.events, (std::vector<int>{5, 6}));
    EXPECT_EQ(second.events, (std::vector<int>{5}));
    EXPECT_EQ(state.eventKind(), 3);
    EXPECT_EQ(state.getElementUnderMouseRecord(), door);
    state.forgetElementOf(key);
    EXPECT_EQ(state.getElementUnderMouse(), &second);
    state.forgetElementOf(door);
    EXPECT_TRUE(state.hasNoElementUnderMouse());
}

TEST_F(CommandStateTest, RefreshTakesThePersonsPanelAndCommand) {
    bag.load(bagRecord);
    state.setItem(key, false);
    state.refresh();
    EXPECT_EQ(state.person(), &person);
    EXPECT_EQ(state.bag(), &bag);
    EXPECT_EQ(state.command(), walk);
    EXPECT_TRUE(state.item().isNull());
    state.setItem(key, true);
    bag.selectCommandByRecord(use);
    state.refresh();
    EXPECT_EQ(state.command(), use);
    EXPECT_EQ(state.item(), key);
    // A person on another screen than the view's carries out nothing.
    h.services.personScreen = h.screen;
    state.refresh();
    EXPECT_EQ(state.person(), nullptr);
    EXPECT_EQ(state.bag(), nullptr);
    EXPECT_TRUE(state.command().isNull());
}

TEST_F(CommandStateTest, TheActionTextNamesCommandItemAndElement) {
    bag.load(bagRecord);
    TRecordingElement target(door, "door");
    state.setElementUnderMouse(&target);
    state.refresh();
    EXPECT_EQ(state.getActionText(), "Walk door");
    bag.selectCommandByRecord(use);
    state.refresh();
    state.setItem(key, false);
    EXPECT_EQ(state.getActionText(), "Use key with door");
    state.setItem(key, true);
    EXPECT_EQ(state.getActionText(), "Use door");
    services.interfacePanel = nullptr;
    state.refresh();
    EXPECT_EQ(state.getActionText(), "door");
    TRecordingElement remembered(key, "key");
    state.setElementUnderMouse(&remembered);
    state.rememberElement();
    state.setElementUnderMouse(&target);
    EXPECT_EQ(state.getActionText(), "key");
}

TEST_F(CommandStateTest, TheActionTextIsEmptyOnAMenu) {
    TScreenView view(h.engine);
    services.view = &view;
    bag.load(bagRecord);
    state.refresh();
    ASSERT_TRUE(view.isMenuMode());
    EXPECT_EQ(state.getActionText(), "");
}

TEST_F(CommandStateTest, TheCommandDecidesWhatTheHitTestMayHit) {
    struct TRow {
        int use;
        bool onOwnPerson;
        bool objects, persons, excluded;
    };
    const TRow rows[] = {{0, false, true, true, true},   {0, true, true, true, false},
                         {1, false, false, true, true},  {1, true, false, true, false},
                         {2, false, true, false, false}, {7, false, false, false, false}};
    bag.load(bagRecord);
    state.refresh();
    for (const TRow& row : rows) {
        walk.setInt(XmlId::ButtonUse, row.use);
        walk.setBool(XmlId::ButtonUseOnOwnPerson, row.onOwnPerson);
        THitOptions options;
        options.objects = options.persons = false;
        state.getHitOptions(options);
        EXPECT_EQ(options.objects, row.objects) << row.use;
        EXPECT_EQ(options.persons, row.persons) << row.use;
        EXPECT_EQ(options.excludedPerson == hero, row.excluded) << row.use;
    }
    services.interfacePanel = nullptr;
    state.refresh();
    THitOptions options;
    state.getHitOptions(options);
    EXPECT_TRUE(options.objects);
    EXPECT_FALSE(options.persons);
}

TEST_F(CommandStateTest, ARememberedDestinationIsReplayedOnArrival) {
    bag.load(bagRecord);
    bag.selectCommandByRecord(use);
    state.refresh();
    state.setItem(key, false);
    state.setEventKind(1);
    state.rememberDestination();
    bag.selectStandardCommand();
    state.refresh();
    TRecordingElement target(door, "door");
    TFakePerson other;
    state.arriveAt(other, door);
    state.replayDestination(&target);
    EXPECT_EQ(target.events, (std::vector<int>{1}));
    EXPECT_EQ(target.commands, (std::vector<std::string>{"Use"}));
    EXPECT_EQ(state.command(), walk);
    EXPECT_EQ(state.eventKind(), 0);
}

TEST_F(CommandStateTest, ClickingTheRememberedElementWithoutOneClicksNothing) {
    TRecordingElement target(door, "door");
    state.setElementUnderMouse(&target);
    state.clickRememberedElement();
    EXPECT_EQ(state.getElementUnderMouse(), nullptr);
    EXPECT_EQ(target.events, (std::vector<int>{5}));
    state.setElementUnderMouse(&target);
    state.rememberElement();
    state.forgetElementUnderMouse();
    state.clickRememberedElement();
    EXPECT_EQ(target.events, (std::vector<int>{5, 5, 1}));
    state.forgetRememberedElement();
    EXPECT_EQ(state.getRememberedElement(), nullptr);
}

TEST_F(CommandStateTest, ADeletedCarriedItemLeavesTheCursorEmpty) {
    state.setItem(key, true);
    key.deleteObject();
    state.handleEvent(1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"carry nothing"}));
    state.dropPickedItem();
    EXPECT_FALSE(state.itemPicked());
    EXPECT_EQ(services.calls.back(), "clearCarried");
}

TEST_F(CommandStateTest, TheDestinationAndTheRememberedElementAreSaved) {
    bag.load(bagRecord);
    bag.selectCommandByRecord(use);
    state.refresh();
    state.setItem(key, true);
    state.rememberDestination();
    TRecordingElement target(door, "door");
    services.elements["door"] = &target;
    state.setElementUnderMouse(&target);
    state.rememberElement();
    state.storeState();
    TGameCommandState restored(h.engine, services);
    restored.restoreState();
    EXPECT_EQ(restored.getDestination().command, use);
    EXPECT_EQ(restored.getDestination().item, key);
    EXPECT_TRUE(restored.getDestination().itemPicked);
    EXPECT_EQ(restored.getRememberedElement(), &target);
    state.forgetRememberedElement();
    state.storeState();
    EXPECT_TRUE(h.game.getRoot().getLink(XmlId::GameSavedObject).isNull());
}

}  // namespace
