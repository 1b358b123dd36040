// Control flow, waiting, starting and stopping actions, cutscenes and quitting.
#include "engine/ActionStep.h"
#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/RunningAction.h"
#include "engine/commands/CommandTable.h"
#include "schema/XmlIds.h"

namespace {

// Else is executed when the branch before it has run, so failing here starts the skip over the
// other branch.
void elseBranch(TActionStep& step) {
    step.failTest();
}

void endIf(TActionStep&) {}

void startAction(TActionStep& step) {
    step.engine().actions().startAction(TRunningAction(step.engine(), step.link()));
}

void endAction(TActionStep& step) {
    step.action().finished = true;
    // Setting finished alone would let the later parts run on in this step; endStep cuts them off.
    step.endStep();
}

// The timer starts at the first execution; the action goes on once more than milliseconds
// have passed. A skip passes every wait and leaves no timer running for the next one.
void waitFor(TActionStep& step, int milliseconds) {
    TRunningAction& action = step.action();
    if (step.skipMode()) {
        action.timerStarted = false;
        return;
    }
    // With 500 milliseconds, the first execution starts the timer and waits, an elapsed 500 still
    // waits and 501 goes on. Even a wait of 0 holds the action once. Clearing timerStarted on the
    // way out lets the next wait start afresh.
    if (!action.timerStarted) {
        action.timerStarted = true;
        action.waitTimer.restart();
        step.waitHere();
    } else if (action.waitTimer.elapsed() > milliseconds) {
        action.timerStarted = false;
    } else {
        step.waitHere();
    }
}

void wait(TActionStep& step) {
    waitFor(step, step.intArg());
}

void waitValue(TActionStep& step) {
    const TDataRef value = step.link();
    if (value.isNull()) {
        // Without a value there is nothing to wait for, and no started timer may remain for a
        // later wait.
        step.action().timerStarted = false;
        return;
    }
    waitFor(step, value.getInt(XmlId::ValueInt));
}

void quitGame(TActionStep& step) {
    step.game().requestQuit();
    step.quit();
}

// endCutscene reverses the flag, the cursor and the panels set here, so the two commands belong in
// pairs.
void beginCutscene(TActionStep& step) {
    TGameServices& game = step.game();
    game.setCutsceneRunning(true);
    game.hideCursor();
    game.hidePanels();
    step.engine().actions().setCutsceneActionId(step.action().action.getId());
}

void endCutscene(TActionStep& step) {
    TGameServices& game = step.game();
    game.setCutsceneRunning(false);
    game.showCursor();
    game.showPanels();
    if (!step.skipMode()) return;
    // The skip ends here; the parts after the cutscene run normally from the next tick.
    const int next = step.partIndex() + 1;
    step.action().continuePart = next;
    step.action().skipDepth = 0;
    // Ending the step keeps the following parts from running while this one is still skipping.
    // After the last part there is nothing to continue with, so the step is left to run out.
    if (next < step.partCount()) step.endStep();
}

void jumpToPart(TActionStep& step) {
    constexpr int kAbsolute = 1;
    // An absolute target counts from 1, otherwise the argument is an offset from this part. At
    // index 4 of 10 parts, absolute 3 and offset -2 both lead to index 2, while offset 20 gives 24
    // and is held at 9. The 64-bit sum cannot overflow before that clamp.
    const int64_t target = step.altInt() == kAbsolute ? static_cast<int64_t>(step.intArg()) - 1
                                                      : static_cast<int64_t>(step.partIndex()) + step.intArg();
    const int64_t last = step.partCount() - 1;
    TRunningAction& action = step.action();
    action.continuePart = static_cast<int>(target < 0 ? 0 : target > last ? last : target);
    // The jump may leave an open block, whose skip depth must not carry over to the target part.
    action.skipDepth = 0;
    step.endStep();
}

void stopAction(TActionStep& step) {
    step.engine().actions().stopAction(step.link().getId());
}

}  // namespace

void addFlowCommands(TCommandTable& table) {
    table.set(5, "Else", elseBranch);
    table.set(6, "EndIf", endIf);
    table.set(15, "StartAction", startAction);
    table.set(16, "EndAction", endAction);
    table.set(30, "Wait", wait);
    table.set(55, "QuitGame", quitGame);
    table.set(67, "BeginCutscene", beginCutscene);
    table.set(68, "EndCutscene", endCutscene);
    table.set(78, "JumpToPart", jumpToPart);
    table.set(93, "StopAction", stopAction);
    table.set(104, "WaitValue", waitValue);
}
