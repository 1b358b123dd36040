#pragma once

#include <cstdint>

#include "base/Stopwatch.h"
#include "store/DataRef.h"

class TEngineContext;
struct TSkipTarget;

// One execution of an Action record: where it continues and what it waits for. A value held
// by copy in the action lists; its fields are the state that a save game keeps.
struct TRunningAction {
    // An execution of action that has not run yet.
    TRunningAction(TEngineContext& engine, const TDataRef& action);
    // The same with a null action (filled in by a restore).
    explicit TRunningAction(TEngineContext& engine);

    // Same action, continuing at the same part: refuses a duplicate start.
    bool operator==(const TRunningAction& other) const;
    bool operator!=(const TRunningAction& other) const { return !(*this == other); }

    // Executes parts from the continue position until one waits, ends or jumps, or the last
    // has run (see TActionStep). Nothing while paused.
    void step(bool skipMode = false, TSkipTarget* target = nullptr);
    void pause() { paused = true; }
    // Unpauses; a running wait timer does not count the pause of pauseLength ms.
    void resume(int32_t pauseLength);
    bool isFinished() const { return finished; }

    TDataRef action;
    TEngineContext* engine;
    bool paused = false;
    bool finished = false;
    // The waiting text part has already started its text.
    bool textDisplayed = false;
    // Index of the part the next step continues at; -1: from the first part.
    int continuePart = -1;
    // If/else skip depth that goes with continuePart.
    int skipDepth = 0;
    bool timerStarted = false;
    TStopwatch waitTimer;
    // Identity of the entry in the lists, given when it is queued; removals go by it, so a copy
    // still finds its entry after the entry has moved on to another part.
    uint64_t serial = 0;
};
