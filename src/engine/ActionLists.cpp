/*
 * Moves entries from queued_ to running_ and, once they finish or are stopped, copies them to
 * removed_, from where they are erased. Starting and stopping only queue or mark, so running_
 * keeps its size while it is being walked. The serial given at queueing ties a removed copy to its
 * running entry.
 */
#include "engine/ActionLists.h"

#include <algorithm>

void TActionLists::startAction(const TRunningAction& entry) {
    if (entry.action.isNull()) return;
    if (std::find(running_.begin(), running_.end(), entry) != running_.end()) return;
    queue(entry);
}

void TActionLists::queue(const TRunningAction& entry) {
    queued_.push_back(entry);
    // Every queued entry gets its own serial, starting at 1, so two runs of the same action remain
    // distinguishable when one is removed.
    queued_.back().serial = ++lastSerial_;
}

void TActionLists::moveQueuedActions() {
    running_.insert(running_.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void TActionLists::dropRemovedActions() {
    // An entry may have been marked twice; the second pass finds no such serial and does nothing.
    for (const TRunningAction& entry : removed_) eraseRunning(entry);
    removed_.clear();
}

void TActionLists::eraseRunning(const TRunningAction& entry) {
    const auto found = std::find_if(running_.begin(), running_.end(),
                                    [&](const TRunningAction& each) { return each.serial == entry.serial; });
    if (found != running_.end()) running_.erase(found);
}

void TActionLists::stepRunningActions() {
    restored_ = false;
    // By index: a step may queue, stop or restore, which never touches running_ itself.
    for (size_t i = 0; i < running_.size() && !restored_; ++i) {
        TRunningAction& entry = running_[i];
        entry.step();
        if (entry.isFinished()) removed_.push_back(entry);
    }
}

void TActionLists::pauseAllActions() {
    for (TRunningAction& entry : running_) entry.pause();
    pauseStopwatch_.restart();
}

void TActionLists::resumeAllActions() {
    const int32_t length = pauseLength();
    for (TRunningAction& entry : running_) entry.resume(length);
}

void TActionLists::stopAction(const TObjectId& actionId) {
    TRunningAction* entry = findRunning(actionId);
    if (!entry) return;
    // Until it is erased the entry stays in running_, and TActionStep::run returns at once for a
    // paused action, so no further part executes.
    entry->pause();
    removed_.push_back(*entry);
}

TRunningAction* TActionLists::findRunning(const TObjectId& actionId) {
    // The null id names no action, not the entries whose record was deleted.
    if (actionId == TObjectId()) return nullptr;
    const auto found = std::find_if(running_.begin(), running_.end(),
                                    [&](const TRunningAction& each) { return each.action.getId() == actionId; });
    // The pointer leads into running_ and may dangle once entries are admitted or erased, so it
    // must not be kept across ticks.
    return found != running_.end() ? &*found : nullptr;
}

void TActionLists::replaceAfterRestore(const std::vector<TRunningAction>& restored) {
    queued_.clear();
    // All running entries are marked for removal by their old serials. The restored ones get new
    // serials in queue, so the removal cannot hit them, even if they are admitted first.
    removed_ = running_;
    for (const TRunningAction& entry : restored) queue(entry);
    restored_ = true;
}
