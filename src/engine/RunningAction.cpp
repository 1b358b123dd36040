/*
 * Compares, steps and resumes one running action; each step runs in a temporary TActionStep, so
 * lasting state belongs in this value.
 */
#include "engine/RunningAction.h"

#include "engine/ActionStep.h"

TRunningAction::TRunningAction(TEngineContext& engine, const TDataRef& action) : action(action), engine(&engine) {}

TRunningAction::TRunningAction(TEngineContext& engine) : engine(&engine) {}

bool TRunningAction::operator==(const TRunningAction& other) const {
    return continuePart == other.continuePart && action == other.action;
}

void TRunningAction::step(bool skipMode, TSkipTarget* target) {
    TActionStep(*this, skipMode, target).run();
}

void TRunningAction::resume(int32_t pauseLength) {
    if (!paused) return;
    paused = false;
    // Shifting by the pause keeps a wait's elapsed time where it stood when paused.
    if (timerStarted) waitTimer.shift(pauseLength);
}
