/*
 * Executes an action's parts in order from the saved position, handing each unskipped part to its
 * command, which may steer the walk through this object. index_ and depth_ are the walk's working
 * state; they are loaded from the action at the start, and waitHere writes them back. Ending and
 * quitting differ in whether finish still runs.
 */
#include "engine/ActionStep.h"

#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/RunningAction.h"
#include "engine/commands/CommandTable.h"
#include "schema/XmlIds.h"

namespace {

constexpr int kElse = 5;
constexpr int kEndIf = 6;

}  // namespace

TActionStep::TActionStep(TRunningAction& action, bool skipMode, TSkipTarget* target)
    : action_(action), skipMode_(skipMode), target_(target) {}

TEngineContext& TActionStep::engine() {
    return *action_.engine;
}

TGameServices& TActionStep::game() {
    return action_.engine->game();
}

int TActionStep::command() const {
    return part_.getInt(XmlId::ActionPartCommand);
}

TDataRef TActionStep::link() const {
    return part_.getLink(XmlId::ActionPartLink);
}

TDataRef TActionStep::altLink() const {
    return part_.getLink(XmlId::ActionPartAltLink);
}

int TActionStep::intArg() const {
    return part_.getInt(XmlId::ActionPartInt);
}

int TActionStep::altInt() const {
    return part_.getInt(XmlId::ActionPartAltInt);
}

void TActionStep::waitHere() {
    action_.continuePart = index_;
    // A part can only wait while it executes, which happens at depth 0, so the next step resumes
    // outside any skipped block.
    action_.skipDepth = 0;
    ended_ = true;
}

void TActionStep::run() {
    if (action_.paused) return;
    action_.action.getLinkList(XmlId::ActionActionParts, parts_);
    // A negative position leaves index and depth at 0, the start of the list.
    if (action_.continuePart >= 0) {
        index_ = action_.continuePart;
        depth_ = action_.skipDepth;
    }
    while (index_ < parts_.count()) {
        part_ = parts_.at(index_);
        executePart(command());
        if (quit_) return;
        // Leaving before the increment keeps index_ on the ending part, so finish does not take
        // the action for finished even when that part is the last.
        if (ended_) break;
        ++index_;
    }
    finish();
}

void TActionStep::executePart(int code) {
    // A failed test sets the depth to 1, a nested if raises it to 2 and its EndIf lowers it to 1;
    // the outer Else then makes it 0 and parts run again.
    if (code == kElse && depth_ == 1) {
        depth_ = 0;
    } else if (code == kEndIf && depth_ > 0) {
        --depth_;
    } else if (depth_ != 0) {
        // A nested if is matched inside the skipped block with its own Else and EndIf.
        if (commandFor(code).isIf) ++depth_;
    } else {
        commandFor(code).run(*this);
    }
}

void TActionStep::finish() {
    // The object states are updated once per step, however many conditions its parts changed.
    if (conditionsChanged_) game().updateObjectStates();
    if (index_ >= parts_.count()) action_.finished = true;
}
