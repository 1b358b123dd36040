/*
 * Checks how actions, which are lists of parts, are run across ticks. Starting an action only puts
 * it in a queue; the next tick moves it to the running list and performs its parts one after the
 * other until one has to wait or the list ends. A finished run stays in the running list until the
 * following tick erases it. The tests count ticks and move a simulated clock by hand, and read the
 * progress from values that the parts set.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/Conditions.h"
#include "store/DataRefList.h"

namespace {

class RunningActionsTest : public ::testing::Test {
protected:
    // The third field chooses the operation: 0 sets the value to n, while the 1 used in other
    // tests adds to it, which lets them count how often a part ran.
    TPartRow setTo(const TDataRef& v, int n) { return {Cmd::SetValue, v, 0, n}; }
    TActionLists& lists() { return h.engine.actions(); }

    TEngineHarness h;
};

TEST_F(RunningActionsTest, AnActionThatWaitsOnATextAndATimer) {
    TDataRef v = h.value("V", 0);
    TDataRef t = h.text("T");
    h.start(h.action("A", {setTo(v, 1), {Cmd::ShowText, t}, setTo(v, 2), {Cmd::Wait, TDataRef(), 100}, setTo(v, 3)}));
    // Nothing has been performed yet, so the value is still 0.
    EXPECT_EQ(lists().queued().size(), 1u);
    EXPECT_EQ(h.number(v), 0);

    h.tick();
    EXPECT_EQ(h.number(v), 1);
    EXPECT_TRUE(h.services.isMainTextOf(t));
    h.tick();
    // A waiting part is asked again at each tick but not begun again, so the text is shown once
    // however long it stays.
    EXPECT_EQ(h.number(v), 1);
    EXPECT_EQ(h.services.count("showMainText"), 1);

    h.services.mainText = TDataRef();  // the player clicks the page away
    h.tick();
    EXPECT_EQ(h.number(v), 2);
    h.clock.advance(50);
    h.tick();
    EXPECT_EQ(h.number(v), 2);
    // The wait of 100 must be exceeded: 50 + 51 = 101 ends it, and 100 exactly would not.
    h.clock.advance(51);
    h.tick();
    EXPECT_EQ(h.number(v), 3);
    // The run has ended but is still listed, and is noted as removed; the next tick takes it out.
    EXPECT_EQ(lists().running().size(), 1u);
    EXPECT_EQ(lists().removed().size(), 1u);
    h.tick();
    EXPECT_TRUE(lists().running().empty());
}

TEST_F(RunningActionsTest, AConditionThatMakesAnObjectAppear) {
    TDataRef c = h.condition("C", false);
    TDataRef o2 = h.build.addObject(h.screen, "O2", "o2.png", TRect{0, 0, 9, 9});
    o2.setLink(XmlId::ObjectCondition, c);
    bool o2Active = false;
    // The condition is evaluated inside the callback, which proves that it was already true when
    // the objects were told to update.
    h.services.onUpdateObjectStates = [&] { o2Active = evaluateCondition(o2.getLink(XmlId::ObjectCondition)); };
    // The wait keeps the run alive for a second tick, where a repeated update would show.
    h.start(h.action("A", {{Cmd::SetConditionTrue, c}, {Cmd::Wait, TDataRef(), 1000}}));
    h.tick();
    EXPECT_TRUE(o2Active);
    EXPECT_EQ(h.services.count("updateObjectStates"), 1);
    h.tick();
    EXPECT_EQ(h.services.count("updateObjectStates"), 1);
}

// 500 of the 2000 ms have passed before the pause, so 1500 must be left after it, whatever the
// 10000 in between. Without the shift the wait would be over the moment the actions resume.
TEST_F(RunningActionsTest, APausedWaitIsShiftedByThePause) {
    TDataRef v = h.value("V", 0);
    h.start(h.action("A", {{Cmd::Wait, TDataRef(), 2000}, setTo(v, 1)}));
    h.tick();
    h.clock.advance(500);
    lists().pauseAllActions();
    TDataRef w = h.value("W", 0);
    // Only runs that exist at the pause are held; one started afterwards runs normally.
    h.start(h.action("during the menu", {setTo(w, 1)}));
    h.clock.advance(10000);
    h.tick();
    EXPECT_EQ(h.number(w), 1);
    EXPECT_EQ(h.number(v), 0);
    lists().resumeAllActions();
    h.clock.advance(1500);
    h.tick();
    EXPECT_EQ(h.number(v), 0);
    h.clock.advance(1);
    h.tick();
    EXPECT_EQ(h.number(v), 1);
}

TEST_F(RunningActionsTest, DuplicateStarts) {
    TDataRef v = h.value("V", 0);
    // The value grows by one per run, so it tells the number of runs. The clock stands still, so
    // all the runs stay in their wait.
    TDataRef record = h.action("A", {{Cmd::SetValue, v, 1, 1}, {Cmd::Wait, TDataRef(), 100}});
    // Twice before a tick: two runs.
    h.start(record);
    h.start(record);
    h.tick();
    EXPECT_EQ(h.number(v), 2);
    // Again while both wait at their second part: a third, independent run.
    h.start(record);
    h.tick();
    EXPECT_EQ(h.number(v), 3);
    EXPECT_EQ(lists().running().size(), 3u);
}

TEST_F(RunningActionsTest, AStartWhileTheRunHasNotWaitedIsRefused) {
    TDataRef v = h.value("V", 0);
    TDataRef once = h.action("B", {{Cmd::SetValue, v, 1, 1}});
    h.start(once);
    // The order matters: B is performed first in this tick and has not waited when C asks for it
    // again. Such a start is dropped, which keeps actions that start each other from piling up.
    h.start(h.action("C", {{Cmd::StartAction, once}}));
    h.tick();
    EXPECT_TRUE(lists().queued().empty());
    // Two further ticks would let a wrongly accepted start run and raise the value to 2.
    h.tick();
    h.tick();
    EXPECT_EQ(h.number(v), 1);
}

TEST_F(RunningActionsTest, ANullActionIsNotStarted) {
    // A null record is dropped by the start itself, so no tick meets it in the queue.
    h.start(TDataRef());
    EXPECT_TRUE(lists().queued().empty());
}

TEST_F(RunningActionsTest, AnActionThatNeverWaitsIsErasedAtTheNextTick) {
    h.start(h.action("A", {{7}}));
    h.tick();
    // The entry is only marked as finished, because erasing it during the walk over the list would
    // disturb that walk.
    EXPECT_TRUE(lists().running().front().finished);
    h.tick();
    EXPECT_TRUE(lists().running().empty());
}

TEST_F(RunningActionsTest, AnActionStartedByAStepRunsFromTheNextTick) {
    TDataRef v = h.value("V", 0);
    TDataRef inner = h.action("inner", {setTo(v, 5)});
    h.start(h.action("outer", {{Cmd::StartAction, inner}}));
    h.tick();
    EXPECT_EQ(h.number(v), 0);
    // A start from within a tick goes to the queue like any other, so the inner action is one tick
    // behind the outer.
    EXPECT_EQ(lists().queued().size(), 1u);
    h.tick();
    EXPECT_EQ(h.number(v), 5);
}

TEST_F(RunningActionsTest, AnActionThatStopsItselfAndWaitsIsNeverRevived) {
    TDataRef v = h.value("V", 0);
    TDataRef record = h.action("A", {{Cmd::JumpToPart, TDataRef(), 2, 1}, {Cmd::StopAction}, {Cmd::Wait, TDataRef(), 10},
                                     {Cmd::SetValue, v, 1, 1}});
    TDataRefList parts;
    record.getLinkList(XmlId::ActionActionParts, parts);
    // The list counts from 0 and the jump from 1, so part 2 of the jump is at(1) here.
    TDataRef stopPart = parts.at(1);
    // Set afterwards because the part points to the action it belongs to, which has to exist
    // first.
    stopPart.setLink(XmlId::ActionPartLink, record);
    h.start(record);
    h.tick();  // jumps to the stop part
    h.tick();  // stops itself, then waits at a later part
    // Index 2 is the wait: the stopped run still went on to it within the same tick.
    EXPECT_EQ(lists().running().front().continuePart, 2);
    // Resuming must wake only what the pause put to sleep, and not a run that was stopped before
    // it.
    lists().pauseAllActions();
    lists().resumeAllActions();
    h.tick();
    EXPECT_TRUE(lists().running().empty());
    // Well past the wait of 10, so a revived run would now reach the last part and set the value
    // to 1.
    h.clock.advance(100);
    h.tick();
    EXPECT_EQ(h.number(v), 0);
}

TEST_F(RunningActionsTest, StopActionLeavesQueuedRunsAlone) {
    TDataRef v = h.value("V", 0);
    TDataRef target = h.action("target", {{Cmd::SetValue, v, 1, 1}, {Cmd::Wait, TDataRef(), 10}, {Cmd::JumpToPart, TDataRef(), 1, 1}});
    h.start(target);
    h.tick();
    // The stop ends the run that is waiting, and the start behind it queues a new one. If the stop
    // also reached the queue, or a later tick applied it again, no run would be left.
    h.start(h.action("stopper", {{Cmd::StopAction, target}, {Cmd::StartAction, target}}));
    h.tick();
    h.tick();
    EXPECT_EQ(lists().running().size(), 1u);
    EXPECT_EQ(lists().running().front().action, target);
    EXPECT_FALSE(lists().running().front().paused);
}

TEST_F(RunningActionsTest, AJumpBackEveryTickCountsTheTicks) {
    TDataRef v = h.value("V", 0);
    // The jump takes effect at the next tick and not at once, or this loop would never return. Ten
    // ticks therefore add exactly ten.
    h.start(h.action("A", {{Cmd::SetValue, v, 1, 1}, {Cmd::JumpToPart, TDataRef(), 1, 1}}));
    for (int i = 0; i < 10; ++i) h.tick();
    EXPECT_EQ(h.number(v), 10);
}

TEST_F(RunningActionsTest, ALoadEndsTheWalkOfTheOldRuns) {
    TDataRef v = h.value("V", 0);
    TDataRef after = h.value("after", 0);
    // Empties the lists in the middle of a tick, as a load does, while the tick is still walking
    // over them.
    h.services.onLoad = [&] { lists().replaceAfterRestore({}); };
    // The loader is started first, so the old run is still to come when the lists are replaced.
    // The loader finishes its remaining parts in this tick, but the old run is not begun.
    h.start(h.action("loader", {{Cmd::LoadGame}, setTo(after, 1)}));
    h.start(h.action("old", {setTo(v, 1)}));
    h.tick();
    EXPECT_EQ(h.number(after), 1);
    EXPECT_EQ(h.number(v), 0);
    h.tick();
    EXPECT_TRUE(lists().running().empty());
}

}  // namespace
