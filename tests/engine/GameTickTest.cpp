/*
 * Runs a started game on a simulated clock and checks scrolling, sounds, input, panels, texts and
 * queued actions tick by tick. run() writes the game, starts it, enters S1 and clears the recorded
 * events and sounds, so the tests see only what they cause themselves. Tests then move the clock,
 * the mouse or the hero, call tick, renderFrame or the harness's frame, and compare the event
 * texts. Most other helpers read the loaded game, so run() has to come first. Reading events with
 * take() also empties them, which makes the order of takes matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "engine/Conditions.h"
#include "graphics/ViewRecord.h"

namespace {

// The scene of S1 becomes size.
TBuild sceneOf(TPoint size) {
    // size is captured by value because the callback runs after sceneOf has returned.
    return [size](TKorvantineAdventure& game, TGameBuilder&) {
        TDataRef screen = recordNamed(game, TableIndex::Screens, "S1");
        TSpriteDef picture = screen.getSprite(XmlId::ScreenSprite);
        // The right and bottom edges of the rectangle are inclusive, so a 2000 by 480 scene is {0,
        // 0, 1999, 479}. picture is a local copy and has to be stored back to take effect.
        picture.setRect(TRect{0, 0, size.x - 1, size.y - 1});
        screen.setSprite(XmlId::ScreenSprite, picture);
    };
}

// A running game on S1, its start done, 100 pixels a second of scrolling.
class GameTickTest : public ::testing::Test {
protected:
    // currentView is not part of the fixture, so without the reset one test's view would carry
    // over into the next.
    void TearDown() override { currentView.reset(); }

    // The speed is set before extra runs, so a test may override it. The ASSERTs leave only this
    // function: after a failure the calling test carries on with a game that is not ready.
    void run(const TBuild& extra = nullptr) {
        const std::string file = writeStartGame(dir, "game.kvd", false, [&extra](TKorvantineAdventure& game, TGameBuilder& build) {
            build.root().setInt(XmlId::GameScrollSpeed, 100);
            if (extra) extra(game, build);
        });
        ASSERT_TRUE(game().setGameFile(h.window, file, false));
        ASSERT_TRUE(game().initialize(""));
        ASSERT_TRUE(game().startGame(false));
        game().enterFirstScreen();
        // The middle of the 640 by 480 window, away from the edges, so the mouse does not pause
        // following or scroll the view by itself.
        h.window.mouse = TPoint{320, 240};
        h.take();
        h.sounds.clear();
    }
    TGame& game() { return *h.game; }
    TKorvantineAdventure& data() { return game().getGameData(); }
    // The unchecked cast holds because the harness supplies recording persons. There must also be
    // a current person, so this cannot be called before run().
    TRecordingPerson& hero() { return static_cast<TRecordingPerson&>(*game().getCurrentPerson()); }
    TScreenView& view() { return game().getScreenView(); }
    TDataRef root() { return data().getRoot(); }
    // An action of S1 with the parts; not started.
    TDataRef action(const std::string& name, const std::vector<TPartRow>& parts) {
        TDataRef screen = recordNamed(data(), TableIndex::Screens, "S1");
        TDataRef record = TGameBuilder(data()).addAction(screen, XmlId::ScreenActions, 0);
        record.setName(name);
        addParts(record, parts);
        return record;
    }
    // Parts are appended in the order of the rows, which is the order they run in. The link and
    // both numbers are written even when a row leaves them at their defaults.
    void addParts(TDataRef& record, const std::vector<TPartRow>& parts) {
        TGameBuilder build(data());
        for (const TPartRow& row : parts) {
            TDataRef part = build.addActionPart(record, row.command);
            // A part owns a Text at its link; the row's link replaces it.
            part.getLink(XmlId::ActionPartLink).deleteObject();
            part.setLink(XmlId::ActionPartLink, row.link);
            part.setInt(XmlId::ActionPartInt, row.intArg);
            part.setInt(XmlId::ActionPartAltInt, row.altInt);
        }
    }
    TDataRef text(const std::string& name) {
        TDataRef screen = recordNamed(data(), TableIndex::Screens, "S1");
        TDataRef record = TGameBuilder(data()).addText(screen, XmlId::ScreenTexts, {name});
        record.setName(name);
        return record;
    }
    TDataRef value(const std::string& name) {
        TDataRef screen = recordNamed(data(), TableIndex::Screens, "S1");
        TDataRef record = TGameBuilder(data()).addValue(screen, XmlId::ScreenValues, 0);
        record.setName(name);
        return record;
    }
    // Looks only at actions waiting in the queue. An action picked up by a tick is no longer found
    // here, so tests use a Wait part and check before the next tick.
    bool queued(const TDataRef& record) {
        for (const TRunningAction& entry : game().getEngine().actions().queued()) {
            if (entry.action == record) return true;
        }
        return false;
    }
    void tickAfter(uint32_t ms) {
        // The clock moves first, so the tick sees ms as the time since the one before.
        h.clock.advance(ms);
        game().tick();
    }

    TTempDir dir;
    TGameHarness h;
};

TEST_F(GameTickTest, TheViewFollowsAPersonNearTheEdgeUntilItIsCentred) {
    run(sceneOf(TPoint{2000, 480}));
    game().tick();
    hero().moveTo(TPoint{540, 400});
    tickAfter(100);
    // 100 pixels a second for 100 ms is 10 pixels.
    EXPECT_FLOAT_EQ(view().getScrollX(), 10.0f);
    EXPECT_EQ(game().getScroller().horizontalFollow(), 2);
    // The centre is at 540 - 320 = 220. The remaining 210 pixels take 21 ticks, so 30 are enough
    // and the last ones show that the view stays put once centred.
    for (int i = 0; i < 30; ++i) tickAfter(100);
    EXPECT_FLOAT_EQ(view().getScrollX(), 220.0f);
    EXPECT_EQ(game().getScroller().horizontalFollow(), 0);
}

TEST_F(GameTickTest, AfterALongPauseTheViewMovesOnePixel) {
    run(sceneOf(TPoint{2000, 480}));
    game().tick();
    hero().moveTo(TPoint{540, 400});
    tickAfter(100);
    // At the normal speed 600 ms would add 60 pixels. The long tick adds a single one instead, 10
    // to 11, so a stall does not make the view jump.
    tickAfter(600);
    EXPECT_FLOAT_EQ(view().getScrollX(), 11.0f);
}

TEST_F(GameTickTest, AScrollToAPointMovesByTheTimeOfEachTickOnly) {
    run(sceneOf(TPoint{640, 1000}));
    game().tick();
    // Entering the screen centred it on the person.
    const float start = view().getScrollY();
    // With false the point is the scroll position itself, not a point to centre on. The view
    // therefore stops at exactly 300.
    game().startScrollToPoint(TPoint{0, 300}, false);
    tickAfter(100);
    tickAfter(100);
    tickAfter(100);
    EXPECT_FLOAT_EQ(view().getScrollY(), start + 30.0f);
    EXPECT_TRUE(game().getScroller().isScrollingToPoint());
    // From 160 + 30 = 190 there are 110 pixels left, or 11 ticks. The rest check that the view
    // neither overshoots nor returns to the person, with scrolling now switched off.
    for (int i = 0; i < 30; ++i) tickAfter(100);
    EXPECT_FLOAT_EQ(view().getScrollY(), 300.0f);
    EXPECT_FALSE(game().getScroller().isScrollingToPoint());
    EXPECT_FALSE(view().isScrollEnabled());
}

TEST_F(GameTickTest, TheMouseAtAnEdgePausesFollowingButNotAScrollToAPoint) {
    run([](TKorvantineAdventure& game, TGameBuilder& build) {
        // sceneOf only returns a callback, so it is called at once with the same game and builder
        // to combine it with the scroll setting.
        sceneOf(TPoint{2000, 1000})(game, build);
        recordNamed(game, TableIndex::Screens, "S1").setBool(XmlId::ScreenScroll, true);
    });
    // At the left edge of an unscrolled view: the edge scrolling cannot move either.
    h.window.mouse = TPoint{2, 240};
    game().tick();
    hero().moveTo(TPoint{540, 400});
    tickAfter(100);
    // The same move scrolled the view by 10 in the following test above, so 0 here is the effect
    // of the mouse at the edge.
    EXPECT_FLOAT_EQ(view().getScrollX(), 0.0f);
    const float start = view().getScrollY();
    game().startScrollToPoint(TPoint{0, 300}, false);
    tickAfter(100);
    EXPECT_FLOAT_EQ(view().getScrollY(), start + 10.0f);
}

TEST_F(GameTickTest, WalkingSoundsArePannedAcrossTheView) {
    run();
    game().tick();
    hero().walking = true;
    const auto panned = [](const std::string& balance) {
        const std::string line = "volume steps.wav 80 " + balance;
        return std::vector<std::string>{"wav: " + line, "graph: " + line};
    };
    // The balance is the distance from the middle of the view in hundredths of half its width: x =
    // 0 gives (0 - 320) * 100 / 320 = -100. Positions outside the view are held at -100 and 100.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "-100"}, {320, "0"}, {640, "100"}, {5000, "100"}, {-5000, "-100"}};
    for (const auto& [x, balance] : cases) {
        hero().moveTo(TPoint{x, 400});
        h.sounds.clear();
        // Panning is renewed every 500 ms, so each case waits a full period. A shorter step would
        // leave the list empty.
        tickAfter(500);
        EXPECT_EQ(h.sounds, panned(balance)) << x;
    }
    // Nothing until the next half second.
    h.sounds.clear();
    tickAfter(499);
    EXPECT_TRUE(h.sounds.empty());
    // The hero is still at -5000, which would give -100. A view with no width gives the middle, 0,
    // instead of a division by zero.
    view().setRect(0, 0, 0, 480);
    tickAfter(1);
    EXPECT_EQ(h.sounds, panned("0"));
}

// Setting 3 runs only the action, 4 runs the action and the click, and the other values tried
// leave just the click. The three buttons share this rule but have their own setting and action
// fields.
TEST_F(GameTickTest, MouseButtonSettingsChooseBetweenTheActionAndTheClick) {
    struct TCase {
        int kind;
        int settingField;
        int actionField;
        int setting;
        bool runsAction;
        bool clicks;
    };
    const std::vector<TCase> cases = {
        {1, XmlId::GameRightMouseClick, XmlId::GameRightClickAction, 3, true, false},
        {1, XmlId::GameRightMouseClick, XmlId::GameRightClickAction, 4, true, true},
        {1, XmlId::GameRightMouseClick, XmlId::GameRightClickAction, 0, false, true},
        {3, XmlId::GameLeftMouseDblClick, XmlId::GameLeftDblClickAction, 3, true, false},
        {3, XmlId::GameLeftMouseDblClick, XmlId::GameLeftDblClickAction, 4, true, true},
        {3, XmlId::GameLeftMouseDblClick, XmlId::GameLeftDblClickAction, 7, false, true},
        {4, XmlId::GameLeftMouseHold, XmlId::GameLeftHoldAction, 3, true, false},
        {4, XmlId::GameLeftMouseHold, XmlId::GameLeftHoldAction, 4, true, true},
        {4, XmlId::GameLeftMouseHold, XmlId::GameLeftHoldAction, 1, false, true},
    };
    run();
    const TDataRef act = action("settings", {{Cmd::Wait, TDataRef(), 10}});
    for (const TCase& each : cases) {
        root().setInt(each.settingField, each.setting);
        root().setLink(each.actionField, act);
        // The Wait keeps act alive from one case to the next. Emptying the queue makes queued(act)
        // speak for the current case only.
        game().getEngine().actions().replaceAfterRestore({});
        game().tick();
        h.take();
        game().onMouseUp(100, 100, each.kind);
        EXPECT_EQ(queued(act), each.runsAction) << each.kind << " " << each.setting;
        // A right click arrives as kind 1 but is reported as event 2; double click and hold keep
        // their numbers 3 and 4.
        const TEvents expectedClick = {"walk Hero (100,100)", "event " + std::to_string(each.kind == 1 ? 2 : each.kind)};
        EXPECT_EQ(h.take(), each.clicks ? expectedClick : TEvents()) << each.kind << " " << each.setting;
        root().setInt(each.settingField, 0);
    }
}

TEST_F(GameTickTest, RightClickSelectsCommandsAndOnlyDropsACarriedItem) {
    run();
    TRecordingPanel panel(h.events, "interface", TRect{0, 400, 639, 479});
    game().setPanels(&panel, nullptr);
    root().setInt(XmlId::GameRightMouseClick, 1);
    game().onMouseUp(5, 5, 1);
    root().setInt(XmlId::GameRightMouseClick, 2);
    game().onMouseUp(5, 5, 1);
    // The setting is still 2, yet the third click gives no "next command": dropping the carried
    // item replaces the command choice.
    h.cursor->carrying = true;
    game().onMouseUp(5, 5, 1);
    EXPECT_EQ(h.take(), (TEvents{"interface standard command", "interface next command", "dropCarriedItem"}));
}

TEST_F(GameTickTest, AClickOnAWalkableElementWalksWithoutAction) {
    run();
    h.click(TPoint{200, 100});
    EXPECT_EQ(h.take(), (TEvents{"walk Hero (200,100)", "event 1"}));
    // The click still walks to the point, but "event 1" is gone, so a walkable element does not
    // start the click's action.
    h.parts->commandState->walkable = true;
    h.click(TPoint{5, 5});
    EXPECT_EQ(h.take(), (TEvents{"walk Hero (5,5)"}));
}

TEST_F(GameTickTest, KeysRunTheFirstKeyActionThatMayFire) {
    run([](TKorvantineAdventure&, TGameBuilder& build) {
        TDataRef top = build.root();
        for (const auto& [name, key] : std::vector<std::pair<std::string, int>>{{"K1", 'X'}, {"K2", 'X'}, {"K3", 'Y'}}) {
            TDataRef action = build.addAction(top, XmlId::GameActions, key);
            action.setName(name);
            // The Wait keeps a started action in the queue long enough for the checks to see it.
            build.addActionPart(action, Cmd::Wait).setInt(XmlId::ActionPartInt, 10);
            if (name == "K3") build.addActionPart(action, Cmd::NextTextPage);
        }
    });
    const TDataRef first = recordNamed(data(), TableIndex::Actions, "K1");
    const TDataRef second = recordNamed(data(), TableIndex::Actions, "K2");
    const TDataRef paging = recordNamed(data(), TableIndex::Actions, "K3");
    game().onKeyUp('X');
    EXPECT_TRUE(queued(first));
    EXPECT_FALSE(queued(second));
    // Moves K1 out of the queue, so the later check can tell whether the second 'X' queued it
    // again.
    game().tick();
    game().startDialog(root());
    game().onKeyUp('X');
    // The dialog blocks K1, but K3 passes because its NextTextPage part makes it active even while
    // a dialog is open.
    game().onKeyUp('Y');
    EXPECT_FALSE(queued(first));
    EXPECT_TRUE(queued(paging));
}

TEST_F(GameTickTest, DuringACutsceneOnlyEscapeCounts) {
    run();
    TDataRef key = action("K", {{Cmd::Wait, TDataRef(), 10}});
    key.setInt(XmlId::ActionExecutionType, 'A');
    root().setLink(XmlId::GameActions, key);
    // 'A' has a valid key action, so an empty queue after it shows that the cutscene swallowed the
    // key. Code 27 is Escape, which ends the cutscene.
    game().setCutsceneRunning(true);
    game().onKeyUp('A');
    EXPECT_TRUE(game().getEngine().actions().queued().empty());
    game().onKeyUp(27);
    EXPECT_FALSE(game().isCutsceneRunning());
}

TEST_F(GameTickTest, ASecondBackgroundTextOfTheSameSpeakerIsNotAdded) {
    run();
    // The root record serves as the text, since only its identity and name matter here. Three
    // requests give two drawn texts: the repeat for Hero is dropped, while the one without a
    // speaker counts as a different entry.
    const TDataRef text = root();
    game().addBackgroundText(text, hero().record(), TDataRef(), TPoint{0, 0});
    game().addBackgroundText(text, hero().record(), TDataRef(), TPoint{0, 0});
    game().addBackgroundText(text, TDataRef(), TDataRef(), TPoint{0, 0});
    game().renderFrame();
    const TEvents frame = h.take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "text " + text.getName()), 2);
}

TEST_F(GameTickTest, LeavingAPanelRunsItsLeaveAction) {
    run();
    TRecordingPanel panel(h.events, "interface", TRect{0, 400, 639, 479});
    panel.bag = TGameBuilder(data()).addBag("Commands", false);
    TDataRef leave = action("leave", {{Cmd::Wait, TDataRef(), 10}});
    panel.bag.setLink(XmlId::BagLeaveAction, leave);
    game().setPanels(&panel, nullptr);
    // y = 450 lies inside the panel's 400 to 479 and y = 100 above it. The action depends on the
    // step from inside to outside, so entering alone must not queue it.
    game().onMouseMove(10, 450);
    EXPECT_FALSE(queued(leave));
    game().onMouseMove(10, 100);
    EXPECT_TRUE(queued(leave));
}

TEST_F(GameTickTest, AnInvisibleCursorIgnoresTheMouseAndADialogTakesIt) {
    run();
    h.cursor->visible = false;
    game().onMouseMove(10, 20);
    // With the cursor hidden even the click does nothing, not so much as a walk. Once a dialog
    // runs, both move and click go to it and the game behind it gets neither.
    game().onMouseUp(10, 20, 0);
    EXPECT_TRUE(h.take().empty());
    h.cursor->visible = true;
    game().startDialog(root());
    game().onMouseMove(10, 20);
    game().onMouseUp(10, 20, 0);
    EXPECT_EQ(h.take(), (TEvents{"dialog mouse (10,20)", "dialog click (10,20)"}));
}

TEST_F(GameTickTest, AClickPagesTheMainTextWhileTheCursorIsHidden) {
    run();
    game().showMainText(root(), TDataRef(), TDataRef(), TPoint{0, 0});
    EXPECT_FALSE(h.cursor->visible);
    // The click only turns the page: no walk or click event is recorded, although the cursor is
    // hidden. The next frame, with the text finished, brings the cursor back.
    h.click(TPoint{10, 10});
    EXPECT_EQ(h.take(), (TEvents{"nextPage"}));
    game().renderFrame();
    EXPECT_TRUE(h.cursor->visible);
}

TEST_F(GameTickTest, HoldingTheButtonRunsTheHoldingActionOnlyWithItsSetting) {
    run();
    const TDataRef act = action("holding", {{Cmd::Wait, TDataRef(), 10}});
    root().setLink(XmlId::GameLeftHoldingAction, act);
    h.game->dispatchMouseEvent(MouseMessage::kHolding, 5, 5);
    // The action is linked but the setting has not been made yet, so the link alone is not enough
    // to start it.
    EXPECT_FALSE(queued(act));
    root().setInt(XmlId::GameLeftMouseHolding, 3);
    h.game->dispatchMouseEvent(MouseMessage::kHolding, 5, 5);
    EXPECT_TRUE(queued(act));
}

TEST_F(GameTickTest, TheCursorShowsItsActiveFramesOverAnElementAndAnimatesEveryTick) {
    run();
    h.window.mouse = TPoint{5, 5};
    h.frame();
    EXPECT_TRUE(h.cursor->active);
    EXPECT_EQ(game().getHoverText(), "Door");
    h.window.mouse = TPoint{300, 300};
    h.frame();
    EXPECT_FALSE(h.cursor->active);
    // Two frames give two animation steps, so the change from active to inactive neither skips nor
    // repeats one.
    EXPECT_EQ(h.cursor->animations, 2);
}

// A second person, Sidekick, on a second screen S2.
void addSidekick(TKorvantineAdventure&, TGameBuilder& build) {
    TDataRef screen = build.addScreen("S2", "s2.png", TPoint{640, 480});
    TDataRef gate = build.addObject(screen, "Gate", "gate.png", TRect{0, 0, 9, 9});
    gate.setPoint(XmlId::ObjectPosition, TPoint{100, 300});
    TDataRef font = build.addFont("font2.png", TPoint{8, 8});
    // The gate is the person's starting object and lies on S2, which is what puts Sidekick on that
    // screen.
    build.addPerson("Sidekick", font, gate);
}

TEST_F(GameTickTest, SwitchingPersonsChangesToTheNewPersonsScreen) {
    run(addSidekick);
    TRecordingPanel panel(h.events, "interface", TRect{0, 400, 639, 479});
    game().setPanels(&panel, nullptr);
    h.take();
    const TDataRef sidekick = recordNamed(data(), TableIndex::Persons, "Sidekick");
    // The old interface is deactivated before the new person becomes current, and the view then
    // moves to S2. The order of the first two events is part of the check.
    game().switchPerson(sidekick, TDataRef(), false);
    EXPECT_EQ(game().currentPerson(), sidekick);
    EXPECT_EQ(view().getScreen().getName(), "S2");
    const TEvents events = h.take();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "interface deactivated");
    EXPECT_EQ(events[1], "current Sidekick");
    // Asking for the current person again changes nothing.
    game().switchPerson(sidekick, TDataRef(), false);
    EXPECT_TRUE(h.take().empty());
}

TEST_F(GameTickTest, PersonsAreFoundByRecordAndTheCurrentOneStandsInForNone) {
    run(addSidekick);
    const TDataRef sidekick = recordNamed(data(), TableIndex::Persons, "Sidekick");
    EXPECT_EQ(game().findPerson(sidekick), sidekick);
    EXPECT_EQ(game().findPerson(TDataRef()).getName(), "Hero");
    // A record that is no person is treated like an empty one and gives the current person.
    // findPersonOrNone returns null instead, for callers that must tell the difference.
    EXPECT_EQ(game().findPerson(root()).getName(), "Hero");
    EXPECT_EQ(game().findPersonOrNone(root()), nullptr);
    EXPECT_EQ(game().screenOf(sidekick).getName(), "S2");
    EXPECT_EQ(game().walkingSoundsOn(game().screenOf(sidekick)), (std::vector<std::string>{"steps.wav"}));
    EXPECT_EQ(game().findElement(sidekick), &game().findPersonOrNone(sidekick)->element());
    EXPECT_EQ(game().findElement(recordNamed(data(), TableIndex::Objects, "Door"))->getObject().getName(), "Door");
}

TEST_F(GameTickTest, AScrollToACentredPointEndsAtItsTargetAndCentresOnThePerson) {
    run(sceneOf(TPoint{2000, 1000}));
    game().startScrollToPoint(TPoint{1000, 600}, true);
    game().setFollowPerson(false);
    // The view jumps to the end without a tick. The point is centred, so the target is 1000 - 320
    // = 680 and 600 - 240 = 360.
    game().finishScrollToPoint();
    EXPECT_FLOAT_EQ(view().getScrollX(), 680.0f);
    EXPECT_FLOAT_EQ(view().getScrollY(), 360.0f);
    EXPECT_FALSE(game().getScroller().isScrollingToPoint());
    game().startScrollToPoint(TPoint{1000, 600}, true);
    // Following is read when the scroll finishes, not when it starts, so this overrides the
    // target. For x, 300 - 320 = -20 is held at 0; for y, 400 - 240 = 160.
    game().setFollowPerson(true);
    game().finishScrollToPoint();
    // Centred on Hero at (300, 400) as far as the scene allows.
    EXPECT_FLOAT_EQ(view().getScrollX(), 0.0f);
    EXPECT_FLOAT_EQ(view().getScrollY(), 160.0f);
}

TEST_F(GameTickTest, HiddenPanelsAreNotDrawnAndTheViewTakesTheWindow) {
    run();
    TRecordingPanel panel(h.events, "interface", TRect{0, 400, 639, 479});
    game().setPanels(&panel, nullptr);
    game().hidePanels();
    h.take();
    game().renderFrame();
    // The events are read from h.events directly because only the panel's draw matters, not the
    // rest of the frame.
    EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "panel interface"), 0);
    EXPECT_EQ(view().getWidth(), 640);
    EXPECT_EQ(view().getHeight(), 480);
    game().showPanels();
    h.take();
    game().renderFrame();
    EXPECT_EQ(std::count(h.events.begin(), h.events.end(), "panel interface"), 1);
}

TEST_F(GameTickTest, AHiddenCursorClearsTheHoverTextAndStaysHiddenAfterTexts) {
    run();
    game().setHoverText("Door");
    game().hideCursor();
    EXPECT_EQ(game().getHoverText(), "");
    // Unlike a cursor hidden by a main text, one hidden by hideCursor is not brought back by a
    // frame; it takes showCursor.
    game().renderFrame();
    EXPECT_FALSE(h.cursor->visible);
    game().showCursor();
    EXPECT_TRUE(h.cursor->visible);
}

TEST_F(GameTickTest, TheFirstScreenUnlocksTheSoundsTheLoadingScreenLocked) {
    run();
    game().getSoundManager()->setLocked(1);
    game().playMusic("theme.mp3", 0, 100);
    EXPECT_TRUE(h.sounds.empty());
    game().enterFirstScreen();
    // Drops whatever entering the screen played, so the last check sees only the music started
    // after the unlock.
    h.sounds.clear();
    game().playMusic("theme.mp3", 0, 100);
    EXPECT_EQ(h.sounds, (std::vector<std::string>{"graph: play theme.mp3 0 100 1 0"}));
}

TEST_F(GameTickTest, MusicIsPlayedAtTheMusicVolume) {
    run();
    game().setMusicVolume(50);
    h.sounds.clear();
    game().playMusic("theme.mp3", 10, 80);
    // The volume asked for is scaled by the music volume: 80 * 50 / 100 = 40. The 10 is passed on
    // unchanged.
    EXPECT_EQ(h.sounds, (std::vector<std::string>{"graph: play theme.mp3 10 40 1 0"}));
}

TEST_F(GameTickTest, ANewMusicVolumeReachesThePlayingMusic) {
    run();
    game().playMusic("theme.mp3", 10, 80);
    game().setVolume(TCommandServices::kMusicVolume, 50);
    h.sounds.clear();
    // The sounds are cleared between setting the volume and applying it, so the line must come
    // from this call. The music keeps its own 80, which gives 40 again; in a volume line the 10
    // comes last.
    game().applyMusicVolume();
    EXPECT_EQ(game().getMusicVolume(), 50);
    EXPECT_THAT(h.sounds, ::testing::Contains("graph: volume theme.mp3 40 10"));
}

TEST_F(GameTickTest, PersonCommandsReachThePersonTheRecordNames) {
    run();
    const TDataRef door = recordNamed(data(), TableIndex::Objects, "Door");
    const std::string name = hero().record().getName();
    h.take();
    game().walkToObject(hero().record(), door, true);
    // An empty person record means the current person, so the item goes to the same hero as the
    // walk above.
    game().giveItem(TDataRef(), door);
    EXPECT_EQ(h.take(), (TEvents{name + " walkToObject Door quiet", name + " addItem Door"}));
    game().setPanelVisible(true, 2);
    EXPECT_FALSE(hero().inventoryVisible);
}

// The end-to-end scenarios: scripted input through the host, the main loop's order of
// mouse move, tick and frame, and the test clock.

// SetValue v := n.
TPartRow setTo(const TDataRef& v, int n) { return {Cmd::SetValue, v, 0, n}; }

TEST_F(GameTickTest, AClickRunsAnObjectActionThatShowsATextAndWaits) {
    run();
    TDataRef v = value("V");
    TDataRef t = text("T");
    TDataRef door = recordNamed(data(), TableIndex::Objects, "Door");
    TDataRef act = TGameBuilder(data()).addAction(door, XmlId::ObjectActions, 7);
    addParts(act, {setTo(v, 1), {Cmd::ShowText, t}, setTo(v, 2), {Cmd::Wait, TDataRef(), 100}, setTo(v, 3)});
    h.window.mouse = TPoint{5, 5};
    // A frame with the mouse at (5,5) makes the Door the element under the cursor before it is
    // clicked.
    h.frame();
    h.click(TPoint{5, 5});
    EXPECT_TRUE(queued(act));
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 0);
    // The click only queued the action. This frame runs it up to ShowText and stops there, so V is
    // 1; the following frame changes nothing while the text is up.
    h.frame();
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 1);
    EXPECT_TRUE(game().isMainTextOf(t));
    EXPECT_FALSE(h.cursor->visible);
    h.frame();
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 1);
    h.click(TPoint{5, 5});
    h.frame();
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 2);
    h.clock.advance(50);
    h.frame();
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 2);
    // 50 + 51 = 101 ms have passed since the Wait began, just over its 100. The frame at 50 ms had
    // to leave V at 2.
    h.clock.advance(51);
    h.frame();
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 3);
    h.frame();
    EXPECT_TRUE(game().getEngine().actions().running().empty());
}

TEST_F(GameTickTest, AJumpBackRunsOncePerTickWithoutHanging) {
    run();
    TDataRef v = value("V");
    // With a first number of 1 SetValue adds instead of setting, so V counts the rounds. Five
    // frames give 5: the jump back ends the work of a tick, otherwise the loop would not return.
    game().runAction(action("loop", {{Cmd::SetValue, v, 1, 1}, {Cmd::JumpToPart, TDataRef(), 1, 1}}));
    for (int i = 0; i < 5; ++i) h.frame();
    EXPECT_EQ(v.getInt(XmlId::ValueInt), 5);
}

TEST_F(GameTickTest, QuitGameEndsTheLoopAndSkipsTheRestOfItsStep) {
    run();
    TDataRef screen = recordNamed(data(), TableIndex::Screens, "S1");
    TDataRef c = TGameBuilder(data()).addCondition(screen, XmlId::ScreenConditions, false);
    c.setBool(XmlId::ConditionIsVariable, true);
    // The condition starts false, so it would turn true if the part after QuitGame were still run
    // in the same step.
    game().runAction(action("quit", {{Cmd::QuitGame}, {Cmd::SetConditionTrue, c}}));
    h.frame();
    EXPECT_TRUE(game().isQuitRequested());
    EXPECT_FALSE(evaluateCondition(c));
}

TEST_F(GameTickTest, EveryFrameDrawsInOneSceneInTheFixedOrder) {
    run();
    TRecordingPanel interfacePanel(h.events, "interface", TRect{0, 400, 639, 479});
    TRecordingPanel inventoryPanel(h.events, "inventory", TRect{600, 0, 639, 99});
    game().setPanels(&interfacePanel, &inventoryPanel);
    game().addBackgroundText(root(), hero().record(), TDataRef(), TPoint{0, 0});
    h.window.mouse = TPoint{5, 5};
    h.frame();
    // The whole list is compared: inventory below interface, then texts, and the cursor last so
    // that it is on top. Any extra event from setting up the panels or the text would fail the
    // test too.
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "panel inventory", "panel interface", "text " + root().getName(),
                                 "cursor (5,5)", "endScene"}));
}

}  // namespace
