/*
 * Writes unfinished entries to ActionsSave records and rebuilds entries from them. Positions and
 * flags are copied as they are, but a wait timer cannot be saved as a clock reading, so the time
 * already waited is stored and a new timer is set back by it. Loading hands the rebuilt entries to
 * TActionLists, which swaps them in at the next tick.
 */
#include "engine/ActionsSave.h"

#include <algorithm>
#include <vector>

#include "engine/EngineContext.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"

namespace {

// ActionPauseTime when no paused wait was timed (the field's initial value).
constexpr int kNoPauseTime = -1;

void store(const TRunningAction& entry, int32_t pauseLength) {
    TDataRef action = entry.action;
    TDataRef record = action.newSavedObject(TableIndex::ActionsSave);
    record.setBool(XmlId::ActionTextDisplayed, entry.textDisplayed);
    record.setInt(XmlId::ActionContinuePart, entry.continuePart);
    record.setInt(XmlId::ActionContinueWaitForEndIfElse, entry.skipDepth);
    record.setBool(XmlId::ActionTimerStarted, entry.timerStarted);
    if (entry.paused && entry.timerStarted) {
        // Works on a copy, so saving leaves the entry's timer alone. A wait begun 5000 ms ago and
        // paused for the last 2000 is stored as 3000.
        TStopwatch waited = entry.waitTimer;
        waited.shift(pauseLength);
        record.setInt(XmlId::ActionPauseTime, waited.elapsed());
    }
}

// Each record's own state: two saved runs of one action stay two different runs.
TRunningAction restore(TEngineContext& engine, const TDataRef& record) {
    TRunningAction entry(engine, record.getLink(kSavedObjectId));
    entry.textDisplayed = record.getBool(XmlId::ActionTextDisplayed);
    // Any negative position means "from the first part"; one past the end finishes the run.
    entry.continuePart = std::max(-1, record.getInt(XmlId::ActionContinuePart));
    // A negative depth would skip parts with no EndIf able to end it, since executePart counts
    // down only from positive depths.
    entry.skipDepth = std::max(0, record.getInt(XmlId::ActionContinueWaitForEndIfElse));
    entry.timerStarted = record.getBool(XmlId::ActionTimerStarted);
    entry.waitTimer.restart();
    // Moving the fresh start back by the stored time makes the timer report it as already waited:
    // 3000 stored gives an elapsed time of 3000.
    entry.waitTimer.shift(-static_cast<int64_t>(record.getInt(XmlId::ActionPauseTime)));
    return entry;
}

}  // namespace

void storeRunningActions(TActionLists& actions) {
    // Read once, so that all paused entries discount the same pause.
    const int32_t pauseLength = actions.pauseLength();
    for (const auto* list : {&actions.running(), &actions.queued()})
        for (const TRunningAction& entry : *list)
            if (!entry.isFinished()) store(entry, pauseLength);
}

void restoreRunningActions(TEngineContext& engine, TDataDocument& document) {
    TDataRefList records;
    document.getTableObjects(TableIndex::ActionsSave, records, false);
    std::vector<TRunningAction> restored;
    for (int i = 0; i < records.count(); ++i) {
        TRunningAction entry = restore(engine, records.at(i));
        // A record whose action link is null is left out, as there would be nothing to run.
        if (!entry.action.isNull()) restored.push_back(entry);
    }
    // This only marks and queues, so a load made from within an action's step leaves the list
    // being walked intact.
    engine.actions().replaceAfterRestore(restored);
}
