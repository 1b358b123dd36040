#pragma once

#include <cstdint>
#include <vector>

#include "base/Stopwatch.h"
#include "engine/RunningAction.h"
#include "store/ObjectId.h"

// The actions being executed: admitted at the start of a tick, stepped once per tick, removed
// at the tick after they finished, paused together while a menu is shown.
class TActionLists {
public:
    // Queues a copy of entry for the next tick; nothing for a null action or when an equal
    // entry runs (queued entries are not looked at).
    void startAction(const TRunningAction& entry);
    // Appends the queued entries to the running ones, in start order.
    void moveQueuedActions();
    // Erases the running entries that were marked for removal.
    void dropRemovedActions();
    // Steps every running entry once; finished ones are marked for removal. A restore of the
    // lists during the walk ends it: the entries after the loading one belong to the old game.
    void stepRunningActions();
    // Pauses every running entry (not the queued ones) and starts timing the pause.
    void pauseAllActions();
    // Unpauses the paused running entries; their wait timers do not count the pause.
    void resumeAllActions();

    // Pauses the first running entry of the action and marks it for removal (queued ones are
    // not stopped).
    void stopAction(const TObjectId& actionId);
    // The first running entry of the action; null when none.
    TRunningAction* findRunning(const TObjectId& actionId);
    // Erases the running entry at once.
    void eraseRunning(const TRunningAction& entry);
    // Ends every current entry at the next tick and queues restored in their place.
    void replaceAfterRestore(const std::vector<TRunningAction>& restored);

    // Milliseconds since all actions were last paused.
    int32_t pauseLength() const { return pauseStopwatch_.elapsed(); }
    const std::vector<TRunningAction>& running() const { return running_; }
    const std::vector<TRunningAction>& queued() const { return queued_; }
    const std::vector<TRunningAction>& removed() const { return removed_; }

    // The action that last began a cutscene; the null id until one did.
    const TObjectId& cutsceneActionId() const { return cutsceneActionId_; }
    void setCutsceneActionId(const TObjectId& id) { cutsceneActionId_ = id; }

private:
    void queue(const TRunningAction& entry);

    std::vector<TRunningAction> running_;
    std::vector<TRunningAction> queued_;
    std::vector<TRunningAction> removed_;
    TStopwatch pauseStopwatch_;
    TObjectId cutsceneActionId_;
    uint64_t lastSerial_ = 0;
    bool restored_ = false;
};
