/*
 * Checks that running actions survive a save and a load. storeRunningActions writes saved objects
 * for the runs that are not finished, and restoreRunningActions turns such objects back into
 * queued runs, which start at the next tick. Time comes from the harness clock, so waits pass only
 * when a test advances it. Some tests write the saved objects by hand to reach states that a
 * normal save would not give.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/ActionsSave.h"
#include "schema/TableIndex.h"
#include "schema/tables/FieldRow.h"
#include "store/DataRefList.h"

namespace {

class ActionsSaveTest : public ::testing::Test {
protected:
    TActionLists& lists() { return h.engine.actions(); }
    std::vector<TDataRef> saved() {
        TDataRefList records;
        h.game.getTableObjects(TableIndex::ActionsSave, records, false);
        std::vector<TDataRef> out;
        for (int i = 0; i < records.count(); ++i) out.push_back(records.at(i));
        return out;
    }

    TEngineHarness h;
};

// The wait is paused after 500 of its 2000 ms and the clock then runs 10000 ms further. The stored
// time must be 500, not 10500, and the stored part 1, the index of the wait.
TEST_F(ActionsSaveTest, APausedTimedWaitStoresTheTimeWaitedWithoutThePause) {
    h.start(h.action("A", {{7}, {Cmd::Wait, TDataRef(), 2000}}));
    h.tick();
    h.clock.advance(500);
    lists().pauseAllActions();
    h.clock.advance(10000);
    storeRunningActions(lists());
    const std::vector<TDataRef> records = saved();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getInt(XmlId::ActionPauseTime), 500);
    EXPECT_EQ(records[0].getInt(XmlId::ActionContinuePart), 1);
    EXPECT_TRUE(records[0].getBool(XmlId::ActionTimerStarted));
    EXPECT_EQ(records[0].getLink(kSavedObjectId).getName(), "A");
}

// The save comes at 90 of 100 ms, without a pause. If the wait went on from there, V would change
// 20 ms after the load; it stays 0 until 120 ms have passed since the restart.
TEST_F(ActionsSaveTest, AnUnpausedWaitStartsAgainAfterTheLoad) {
    TDataRef v = h.value("V", 0);
    h.start(h.action("A", {{Cmd::Wait, TDataRef(), 100}, {Cmd::SetValue, v, 0, 1}}));
    h.tick();
    h.clock.advance(90);
    storeRunningActions(lists());
    // Minus one says that no waited time was kept, which makes the restored wait begin anew.
    EXPECT_EQ(saved()[0].getInt(XmlId::ActionPauseTime), -1);
    restoreRunningActions(h.engine, h.game);
    h.tick();
    EXPECT_EQ(lists().running().size(), 1u);
    h.clock.advance(20);
    h.tick();
    EXPECT_EQ(h.number(v), 0);
    h.clock.advance(100);
    h.tick();
    EXPECT_EQ(h.number(v), 1);
}

TEST_F(ActionsSaveTest, FinishedRunsAreNotStoredAndQueuedOnesAre) {
    h.start(h.action("done", {{7}}));
    h.tick();
    h.start(h.action("queued", {{7}}));
    storeRunningActions(lists());
    const std::vector<TDataRef> records = saved();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getLink(kSavedObjectId).getName(), "queued");
    // A queued run has not entered a part yet, which is stored as -1 rather than as index 0.
    EXPECT_EQ(records[0].getInt(XmlId::ActionContinuePart), -1);
}

// Two saved objects hang on one action here, so a restore that looked up the state by action alone
// would give both runs the same part.
TEST_F(ActionsSaveTest, EachRecordRestoresItsOwnRun) {
    TDataRef record = h.action("A", {{7}, {7}, {7}});
    for (const int part : {1, 2}) {
        TDataRef state = record.newSavedObject(TableIndex::ActionsSave);
        state.setInt(XmlId::ActionContinuePart, part);
        state.setBool(XmlId::ActionTextDisplayed, part == 2);
    }
    restoreRunningActions(h.engine, h.game);
    ASSERT_EQ(lists().queued().size(), 2u);
    EXPECT_EQ(lists().queued()[0].continuePart, 1);
    EXPECT_EQ(lists().queued()[1].continuePart, 2);
    EXPECT_TRUE(lists().queued()[1].textDisplayed);
}

TEST_F(ActionsSaveTest, RestoredPositionsOutsideThePartsAreSafe) {
    TDataRef v = h.value("V", 0);
    TDataRef record = h.action("A", {{Cmd::SetValue, v, 1, 1}});
    struct TRow {
        int continuePart;
        int skipDepth;
        int number;
    };
    // The action has one part, so 0 is its only valid index. Part 5 lies past the end and nothing
    // runs; -7 starts from the beginning and sets V to 1. A huge skip depth passes over the part,
    // while a negative one counts as no skipping.
    const TRow rows[] = {{5, 0, 0}, {-7, 0, 1}, {0, 1000000, 0}, {0, -3, 1}};
    for (const TRow& row : rows) {
        TDataRef state = record.newSavedObject(TableIndex::ActionsSave);
        state.setInt(XmlId::ActionContinuePart, row.continuePart);
        state.setInt(XmlId::ActionContinueWaitForEndIfElse, row.skipDepth);
        restoreRunningActions(h.engine, h.game);
        // Removed once it has been restored, so that the next row restores its own state alone.
        state.deleteObject();
        v.setInt(XmlId::ValueInt, 0);
        h.tick();
        EXPECT_EQ(h.number(v), row.number) << row.continuePart << " " << row.skipDepth;
        EXPECT_TRUE(lists().running().back().finished);
    }
}

// Both the waiting run and the one still queued at the restore must be gone after the tick,
// leaving just the restored run.
TEST_F(ActionsSaveTest, RestoringRemovesTheCurrentRunsAtTheNextTick) {
    h.start(h.action("old", {{Cmd::Wait, TDataRef(), 100}}));
    h.tick();
    TDataRef record = h.action("new", {{Cmd::Wait, TDataRef(), 100}});
    record.newSavedObject(TableIndex::ActionsSave);
    h.start(h.action("never", {{7}}));
    restoreRunningActions(h.engine, h.game);
    h.tick();
    ASSERT_EQ(lists().running().size(), 1u);
    EXPECT_EQ(lists().running()[0].action, record);
}

}  // namespace
