/*
 * Checks how the view enters screens and what follows from it: the draw order, hit tests, menu
 * mode, fades, sounds and the placing of persons. Records are built in the harness, the view turns
 * them into scene elements on entering, and the fake services and the recording renderer log the
 * calls to compare. The view begins in menu mode, so the first game screen entered also leaves
 * that mode. Tests that count later calls clear the logs first.
 */
#include <memory>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FakeCommandState.h"
#include "SceneRecordingGraphics.h"
#include "engine/ScreenView.h"
#include "graphics/ViewRecord.h"
#include "store/DataRefList.h"
#include "graphics/RendererGuard.h"

namespace {

class ScreenViewTest : public ::testing::Test {
protected:
    void TearDown() override { currentView.reset(); }
    // center is the object's depth key: elements with a smaller key are drawn earlier and so lie
    // further back.
    TDataRef object(TDataRef& screen, const std::string& name, TRect area, int center) {
        TDataRef record = h.build.addObject(screen, name, name + ".png", area);
        record.setInt(XmlId::ObjectCenter, center);
        return record;
    }
    std::vector<std::string> drawOrderNames() const {
        std::vector<std::string> names;
        // Persons have no object record, so a null object marks them in the list.
        for (const TSceneElement* element : view.getDrawOrder())
            names.push_back(element->getObject().isNull() ? "person" : element->getObject().getName());
        return names;
    }
    TDataRef menuScreen() {
        TDataRef menu = h.build.addScreen("M", "m.png", TPoint{640, 480});
        menu.setBool(XmlId::ScreenMenu, true);
        return menu;
    }

    // The renderer must outlive the guard that points to it, and the harness the view that uses
    // its engine; the order of the members ensures both.
    TSceneRecordingGraphics renderer;
    TRendererGuard current{&renderer};
    TEngineHarness h;
    TScreenView view{h.engine};
};

TEST_F(ScreenViewTest, ObjectsComeInFallingOrderNumber) {
    for (const char* name : {"one", "two", "three"}) object(h.screen, name, TRect{0, 0, 9, 9}, 0);
    view.enterScreen(h.screen, false, false, false);
    ASSERT_EQ(view.getObjects().size(), 3u);
    EXPECT_EQ(view.getObjects()[0]->getObject().getName(), "three");
    // All keys are 0, so the sort has to leave equal elements in their listed order.
    EXPECT_EQ(drawOrderNames(), (std::vector<std::string>{"three", "two", "one"}));
}

TEST_F(ScreenViewTest, PersonsAreDrawnByTheirFeet) {
    // Listed back first (the later record first).
    object(h.screen, "front", TRect{0, 0, 9, 9}, 300);
    object(h.screen, "back", TRect{0, 0, 9, 9}, 100);
    TFakePerson equal;
    equal.setPosition(TPoint{0, 300});
    TFakePerson far;
    far.setPosition(TPoint{0, 50});
    TFakePerson near;
    near.setPosition(TPoint{0, 400});
    // Handed over unsorted. By the y of their feet they sort as 50, 300 and 400 among the object
    // keys 100 and 300.
    h.services.personsOnScreen = {&equal, &near, &far};
    view.enterScreen(h.screen, false, false, false);
    // A person level with an object stands behind it.
    EXPECT_EQ(drawOrderNames(), (std::vector<std::string>{"person", "back", "person", "front", "person"}));
    // The names show only "person", so the pointers tell which one stands where.
    EXPECT_EQ(view.getDrawOrder()[0], &far);
    EXPECT_EQ(view.getDrawOrder()[2], &equal);
    EXPECT_EQ(view.getDrawOrder()[4], &near);
}

TEST_F(ScreenViewTest, MenusPauseTheGameOnce) {
    TDataRef menu = menuScreen();
    TDataRef second = menuScreen();
    // A long wait keeps one action running, so that its pause can be observed.
    h.start(h.action("A", {{Cmd::Wait, TDataRef(), 5000}}));
    view.enterScreen(h.screen, false, false, false);
    h.tick();
    // This resume comes from leaving the menu mode in which the view began.
    EXPECT_EQ(h.services.count("resumeAnimationsAndTexts"), 1);
    renderer.events.clear();
    h.services.calls.clear();
    view.enterScreen(menu, false, false, false);
    // Going from menu to menu stays within menu mode, so it must neither pause again nor take
    // another snapshot.
    view.enterScreen(second, false, false, false);
    EXPECT_TRUE(view.isMenuMode());
    EXPECT_TRUE(h.engine.actions().running().front().paused);
    EXPECT_EQ(h.services.count("pauseAnimationsAndTexts"), 1);
    view.enterScreen(h.screen, false, false, false);
    EXPECT_FALSE(h.engine.actions().running().front().paused);
    EXPECT_EQ(h.services.count("resumeAnimationsAndTexts"), 1);
    int snapshots = 0;
    int frees = 0;
    for (const std::string& event : renderer.events) {
        // A comparison adds 1 when it holds and 0 otherwise.
        snapshots += event == "makeSnapshot";
        frees += event == "freeSnapshot";
    }
    // The snapshot is made on entering menu mode and freed on leaving it, once each for both
    // menus.
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(frees, 1);
}

TEST_F(ScreenViewTest, TheSaveStateIsTheGameScreenBehindTheMenu) {
    // A picture 1280 wide, 0 to 1279, makes the scene wider than the 640 of the view, so there is
    // room to scroll to 300.
    h.screen.setSprite(XmlId::ScreenSprite, [] {
        TSpriteDef wide;
        wide.setPath(TFilePath("wide.png"));
        wide.setRect(TRect{0, 0, 1279, 479});
        return wide;
    }());
    view.enterScreen(h.screen, false, false, false);
    view.setScrollX(300.0f);
    view.enterScreen(menuScreen(), false, false, false);
    TDataRef screen;
    TPoint scroll;
    // While a menu is shown, the saved state is the remembered game screen with its scroll of 300,
    // not the menu with its own scroll of 0.
    view.getSaveState(screen, scroll);
    EXPECT_EQ(screen, h.screen);
    EXPECT_EQ(scroll.x, 300);
    EXPECT_EQ(view.getScroll().x, 0);
}

TEST_F(ScreenViewTest, AScreenChangeWithFadeDrawsOnceIntoTheOpenScene) {
    h.game.getRoot().setInt(XmlId::GameFadeDelay, 750);
    object(h.screen, "O", TRect{0, 0, 9, 9}, 0);
    view.enterScreen(h.screen, true, false, false);
    // Leaving the menu mode of the start frees its snapshot.
    EXPECT_EQ(renderer.events, (std::vector<std::string>{"freeSnapshot", "beginScene", "fadeIn 750"}));
    // Animations advance once for a draw, so a second draw hidden in the change would show here.
    EXPECT_EQ(h.services.count("advanceAnimations"), 1);
    EXPECT_EQ(currentView.width, 640);
}

TEST_F(ScreenViewTest, TheScreenSoundsArePreloadedInOrder) {
    // Each part gets a path, /s/0.wav to /s/2.wav, but the one of SetValue must be missing from
    // the preload list: the command decides, not the presence of a path.
    TDataRef onScreen = h.action("A", {{Cmd::PlaySound}, {11}, {Cmd::SetValue}});
    TDataRefList parts;
    onScreen.getLinkList(XmlId::ActionActionParts, parts);
    for (int i = 0; i < parts.count(); ++i) {
        TDataRef part = parts.at(i);
        part.setPath(XmlId::ActionPartPath, TFilePath("/s/" + std::to_string(i) + ".wav"));
    }
    TDataRef door = object(h.screen, "door", TRect{0, 0, 9, 9}, 0);
    TDataRef knock = h.build.addAction(door, XmlId::ObjectActions, 7);
    TDataRef part = h.build.addActionPart(knock, 72);
    // The same path as the screen's first sound, to show that duplicates stay in the list.
    part.setPath(XmlId::ActionPartPath, TFilePath("/s/0.wav"));
    h.screen.setPath(XmlId::BackgroundMusic, TFilePath("/m/theme.mp3"));
    h.screen.setInt(XmlId::ScreenMusicVolume, 80);
    h.screen.setInt(XmlId::ScreenMusicBalance, -20);
    view.enterScreen(h.screen, false, false, true);
    EXPECT_EQ(h.services.count("preloadSounds /s/steps.wav"), 1);
    // The music of the new screen is spared, and it also ends the preload list below.
    EXPECT_EQ(h.services.count("stopAllSoundsExcept /m/theme.mp3"), 1);
    EXPECT_EQ(h.services.count("preloadSounds /s/0.wav /s/1.wav /s/0.wav /m/theme.mp3"), 1);
    // The balance stands before the volume in the logged call.
    EXPECT_EQ(h.services.count("playMusic /m/theme.mp3 -20 80"), 1);
}

TEST_F(ScreenViewTest, AConditionThatMakesAnObjectAppearIsDrawnAndHit) {
    TDataRef c = h.condition("C", false);
    TDataRef o2 = object(h.screen, "O2", TRect{100, 100, 199, 199}, 0);
    o2.setLink(XmlId::ObjectCondition, c);
    view.enterScreen(h.screen, false, false, false);
    // The action reports a changed condition to the services. This hook passes it on to the view,
    // without which the object would stay hidden.
    h.services.onUpdateObjectStates = [&] { view.updateObjectStates(); };
    EXPECT_EQ(view.elementAt({150, 150}, THitOptions()), nullptr);
    h.start(h.action("A", {{Cmd::SetConditionTrue, c}}));
    h.tick();
    ASSERT_NE(view.elementAt({150, 150}, THitOptions()), nullptr);
    EXPECT_EQ(view.elementAt({150, 150}, THitOptions())->getObject(), o2);
    EXPECT_GE(h.services.count("rereadElementUnderMouse"), 2);
}

TEST_F(ScreenViewTest, TwoHundredObjectsDrawBackToFrontAndTheFrontmostIsHit) {
    constexpr int kObjects = 200;
    // Listed from o199 (key 1) to o0 (key 200).
    for (int i = 0; i < kObjects; ++i)
        object(h.screen, "o" + std::to_string(i), TRect{i, i, i + 100, i + 100}, kObjects - i);
    // The feet at 150 equal the key of o50 (200 - 50), and a person goes before an object of equal
    // key. The keys 1 to 149 fill positions 0 to 148, so the person takes 149 and o50 follows.
    TFakePerson person;
    person.setPosition(TPoint{0, 150});
    h.services.personsOnScreen = {&person};
    view.enterScreen(h.screen, false, false, false);
    const std::vector<TSceneElement*>& order = view.getDrawOrder();
    ASSERT_EQ(order.size(), static_cast<size_t>(kObjects + 1));
    EXPECT_EQ(order.front()->getObject().getName(), "o199");
    EXPECT_EQ(order[148]->getObject().getName(), "o51");
    EXPECT_EQ(order[149], &person);
    EXPECT_EQ(order.back()->getObject().getName(), "o0");
    // Objects o50 to o150 overlap (150,150); the last of them drawn wins.
    EXPECT_EQ(view.elementAt({150, 150}, THitOptions())->getObject().getName(), "o50");
    // Of the few objects that reach (5, 5), o0 has the highest key and is drawn last.
    EXPECT_EQ(view.elementAt({5, 5}, THitOptions())->getObject().getName(), "o0");
    // The furthest object, o199, ends at 299.
    EXPECT_EQ(view.elementAt({400, 400}, THitOptions()), nullptr);
    THitOptions noObjects;
    noObjects.objects = false;
    EXPECT_EQ(view.elementAt({150, 150}, noObjects), nullptr);
    // A hidden view is hit nowhere, even where an object lies.
    view.setVisible(false);
    EXPECT_EQ(view.elementAt({5, 5}, THitOptions()), nullptr);
}

TEST_F(ScreenViewTest, PersonsArePlacedBeforeObjects) {
    TDataRef person = h.person("P");
    TDataRef other = h.build.addScreen("S2", "s2.png", TPoint{640, 480});
    TDataRef door = object(other, "door", TRect{100, 100, 139, 179}, 0);
    view.enterScreen(h.screen, false, false, false);
    h.services.calls.clear();
    view.movePersonToObject(person, door);
    // The place is derived from the door's area: x is the middle of 100 and 139, cut to 119, and y
    // lies 10 below the bottom edge, 179 + 10 = 189. The person goes to S2 while the view stays on
    // S1.
    EXPECT_EQ(h.services.calls, (std::vector<std::string>{"placeOnScreen 90 P S2 (119,189)", "personsOn S1",
                                                          "refreshCommandState", "usePersonPanels"}));
    EXPECT_EQ(view.getScreen(), h.screen);
    door.setInt(XmlId::ObjectDirection, -1);
    h.services.calls.clear();
    view.changeScreenToObject(person, door, false);
    // The person must be placed before the screen is entered, so that the new screen already finds
    // it there. A direction of -1 is passed on as it is.
    EXPECT_EQ(h.services.calls.front(), "placeOnScreen -1 P S2 (119,189)");
    EXPECT_EQ(view.getScreen(), other);
    EXPECT_EQ(h.services.count("dropScreenAnimations"), 1);
    h.services.calls.clear();
    // Without a target object nothing is moved and no service is called.
    view.movePersonToObject(person, TDataRef());
    EXPECT_TRUE(h.services.calls.empty());
    // (-1, -1) gives no new position: the person stays at (119, 189) and only its direction
    // changes.
    view.placePerson(person, TPoint{-1, -1}, 180, other);
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"placeOnScreen 180 P S2 (119,189)"});
}

TEST_F(ScreenViewTest, TheScreenNameIsShownInTheCurrentLanguage) {
    h.build.addText(h.screen, XmlId::ScreenName, {"Hall"});
    EXPECT_EQ(screenDisplayName(h.screen, h.services), "Hall");
    EXPECT_EQ(screenDisplayName(TDataRef(), h.services), "");
}

}  // namespace
