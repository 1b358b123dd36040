#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EngineHarness.h"
#include "engine/CursorManager.h"
#include "fixtures/GamePictures.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/ViewRecord.h"
#include "schema/TableIndex.h"
#include "support/TempDir.h"

namespace {

// Frame n of a cursor is cut 10 + n pixels wide, so a drawn frame tells its number by its width.
constexpr int kFrameWidth = 10;

class CursorManagerTest : public ::testing::Test {
protected:
    CursorManagerTest() {
        writeFixturePicture(sheet, 40, 40, 0xff0000ff);
        cursors.setSize(640, 480);
        cursors.publish();
    }
    ~CursorManagerTest() override { currentView.reset(); }

    TSpriteDef frame(int number, int pause = -1) const {
        TSpriteDef picture;
        picture.setPath(TFilePath(sheet));
        picture.setRect(TRect{0, 0, kFrameWidth + number - 1, 9});
        picture.setPause(pause);
        return picture;
    }
    // A Cursors record with active frames 0.. and inactive frames 10.., each with its pause.
    TDataRef cursor(const std::vector<int>& activePauses, const std::vector<int>& inactivePauses,
                    TPoint hotspot = TPoint{0, 0}) {
        TDataRef root = h.game.getRoot();
        TDataRef record = h.game.createObject(TableIndex::Cursors, root, XmlId::GameCursors);
        record.setSprites(XmlId::CursorSpritesActive, frames(activePauses, 0));
        record.setSprites(XmlId::CursorSpritesInActive, frames(inactivePauses, 10));
        record.setPoint(XmlId::CursorHotspot, hotspot);
        return record;
    }
    std::vector<TSpriteDef> frames(const std::vector<int>& pauses, int first) const {
        std::vector<TSpriteDef> pictures;
        for (size_t i = 0; i < pauses.size(); ++i)
            pictures.push_back(frame(first + static_cast<int>(i), pauses[i]));
        return pictures;
    }
    static int idOf(const TDataRef& record) { return record.getId().objectId; }

    // The number of the frame one draw shows; -1 when nothing is drawn.
    int drawnFrame() {
        renderer.draws.clear();
        cursors.draw();
        if (renderer.draws.empty()) return -1;
        EXPECT_EQ(renderer.draws.size(), 1u);
        return renderer.draws.back().width - kFrameWidth;
    }
    TPoint drawnAt() const {
        return TPoint{renderer.draws.back().destination.left, renderer.draws.back().destination.top};
    }

    TEngineHarness h;
    TTempDir directory;
    const std::string sheet = directory.file("cursor.png");
    TRecordingGraphics renderer;
    TRendererGuard current{&renderer};
    TCursorManager cursors;
};

TEST_F(CursorManagerTest, ACursorIsChosenByItsIdOrByAButtonThatUsesIt) {
    const TDataRef first = cursor({-1}, {-1});
    const TDataRef second = cursor({-1, -1}, {-1, -1, -1});
    cursors.addCursor(first);
    cursors.addCursor(second);
    cursors.addButtonCursor(idOf(second), 7000);
    cursors.addButtonCursor(idOf(first), 7000);
    cursors.addButtonCursor(idOf(second) + 100, 7001);
    struct TRow {
        bool active;
        int key;
        bool byCursorId;
        int frame;
    };
    // Button 7001 was given an unknown cursor, so no cursor lists it.
    const TRow rows[] = {{true, idOf(first), true, 0},   {false, idOf(second), true, 10},
                         {false, 7000, false, 10},       {true, 7000, false, 0},
                         {true, 7001, false, -1},        {true, 7000, true, -1},
                         {false, idOf(first), false, -1}};
    for (const TRow& row : rows) {
        cursors.selectCursor(row.active, row.key, row.byCursorId);
        EXPECT_EQ(drawnFrame(), row.frame) << row.key << " " << row.byCursorId;
        EXPECT_EQ(cursors.isCurrentActive(), row.active && row.frame >= 0) << row.key;
    }
}

TEST_F(CursorManagerTest, ASecondRecordWithTheSameIdIsIgnored) {
    TDataRef record = cursor({-1}, {-1}, TPoint{1, 2});
    cursors.addCursor(record);
    record.setPoint(XmlId::CursorHotspot, TPoint{5, 5});
    record.setSprites(XmlId::CursorSpritesActive, {frame(3)});
    cursors.addCursor(record);
    cursors.addButtonCursor(idOf(record), 9);
    cursors.selectCursor(true, 9, false);
    cursors.setPosition(100, 50);
    EXPECT_EQ(drawnFrame(), 0);
    EXPECT_EQ(drawnAt().x, 99);
    EXPECT_EQ(drawnAt().y, 48);
}

TEST_F(CursorManagerTest, AnEmptyListLeavesNoCursor) {
    const TDataRef onlyActive = cursor({-1, -1}, {});
    const TDataRef onlyInactive = cursor({}, {-1});
    cursors.addCursor(onlyActive);
    cursors.addCursor(onlyInactive);
    cursors.selectCursor(true, idOf(onlyActive), true);
    EXPECT_EQ(drawnFrame(), 0);
    cursors.showInactiveFrames();
    EXPECT_EQ(drawnFrame(), -1);
    EXPECT_FALSE(cursors.isCurrentActive());
    // Without a current cursor there is nothing to switch back.
    cursors.showActiveFrames();
    EXPECT_EQ(drawnFrame(), -1);
    cursors.selectCursor(false, idOf(onlyActive), true);
    EXPECT_EQ(drawnFrame(), -1);
    cursors.selectCursor(false, idOf(onlyInactive), true);
    EXPECT_EQ(drawnFrame(), 10);
    cursors.showActiveFrames();
    EXPECT_EQ(drawnFrame(), -1);
}

TEST_F(CursorManagerTest, FramesAdvanceByTheirOwnPause) {
    struct TRow {
        std::vector<int> pauses;
        uint32_t start;
        std::vector<uint32_t> steps;  // ms before each animate
        std::vector<int> frames;      // shown after each animate
    };
    const TRow rows[] = {
        {{-1, -1, -1}, 1000, {0, 0, 0, 0}, {1, 2, 0, 1}},
        {{100, 100}, 1000, {99, 1, 50, 50}, {0, 1, 1, 0}},
        {{100, -1, 30}, 1000, {100, 0, 29, 1}, {1, 2, 2, 0}},
        // The clock wraps around between two frames.
        {{100, 100}, 0xFFFFFFB0u, {60, 40}, {0, 1}},
    };
    for (const TRow& row : rows) {
        TCursorManager manager;
        h.clock.set(row.start);
        const TDataRef record = cursor(row.pauses, {-1});
        manager.addCursor(record);
        manager.selectCursor(true, idOf(record), true);
        for (size_t i = 0; i < row.steps.size(); ++i) {
            h.clock.advance(row.steps[i]);
            manager.animate();
            renderer.draws.clear();
            manager.draw();
            ASSERT_EQ(renderer.draws.size(), 1u);
            EXPECT_EQ(renderer.draws.back().width - kFrameWidth, row.frames[i])
                << row.pauses[0] << " step " << i;
        }
    }
}

TEST_F(CursorManagerTest, SwitchingListsRestartsOnlyWhenTheListChangesOrIsSelected) {
    const TDataRef record = cursor({-1, -1, -1}, {-1, -1});
    cursors.addCursor(record);
    cursors.selectCursor(true, idOf(record), true);
    cursors.animate();
    cursors.showActiveFrames();
    EXPECT_EQ(drawnFrame(), 1);
    cursors.selectCursor(true, idOf(record), true);
    EXPECT_EQ(drawnFrame(), 0);
    cursors.animate();
    cursors.selectCursorKeepingState(idOf(record), true);
    EXPECT_EQ(drawnFrame(), 0);
    EXPECT_TRUE(cursors.isCurrentActive());
    cursors.showInactiveFrames();
    cursors.animate();
    EXPECT_EQ(drawnFrame(), 11);
    cursors.selectCursorKeepingState(idOf(record), true);
    EXPECT_EQ(drawnFrame(), 10);
    // Without a current cursor the kept state is the inactive one.
    cursors.selectCursor(true, -5, true);
    cursors.selectCursorKeepingState(idOf(record), true);
    EXPECT_FALSE(cursors.isCurrentActive());
}

TEST_F(CursorManagerTest, ACarriedItemIsCentredOnTheMouseInsteadOfTheCursor) {
    const TDataRef record = cursor({-1}, {-1}, TPoint{4, 6});
    cursors.addCursor(record);
    TSpriteDef item = frame(20);
    item.setRect(TRect{0, 0, 29, 39});
    cursors.setPosition(200, 100);
    struct TRow {
        bool selected;
        int scale;
        bool drawn;
        TPoint at;
    };
    const TRow rows[] = {
        {true, 100, true, {185, 80}}, {true, 50, true, {193, 90}}, {false, 100, false, {0, 0}}};
    for (const TRow& row : rows) {
        cursors.selectCursor(true, row.selected ? idOf(record) : -1, true);
        item.setPosition(TPoint{0, 0}, static_cast<int16_t>(row.scale));
        cursors.setCarriedItem(item);
        EXPECT_TRUE(cursors.isCarryingItem());
        renderer.draws.clear();
        cursors.draw();
        ASSERT_EQ(renderer.draws.size(), row.drawn ? 1u : 0u) << row.scale;
        if (!row.drawn) continue;
        EXPECT_EQ(renderer.draws.back().width, 30);
        EXPECT_EQ(drawnAt().x, row.at.x) << row.scale;
        EXPECT_EQ(drawnAt().y, row.at.y) << row.scale;
    }
    cursors.selectCursor(true, idOf(record), true);
    cursors.clearCarriedItem();
    EXPECT_FALSE(cursors.isCarryingItem());
    EXPECT_EQ(drawnFrame(), 0);
    EXPECT_EQ(drawnAt().x, 196);
    EXPECT_EQ(drawnAt().y, 94);
}

TEST_F(CursorManagerTest, AnItemWhosePictureCannotBeMadeIsNotCarried) {
    const TDataRef record = cursor({-1}, {-1});
    cursors.addCursor(record);
    cursors.selectCursor(true, idOf(record), true);
    cursors.setCarriedItem(frame(5));
    TSpriteDef missing;
    missing.setPath(TFilePath(directory.file("missing.png")));
    cursors.setCarriedItem(missing);
    EXPECT_FALSE(cursors.isCarryingItem());
    EXPECT_EQ(drawnFrame(), 0);
}

TEST_F(CursorManagerTest, AHotspotFarOutsideTheWindowPutsTheCursorOutOfSight) {
    const TDataRef record = cursor({-1}, {-1}, TPoint{INT32_MIN, INT32_MAX});
    cursors.addCursor(record);
    cursors.selectCursor(true, idOf(record), true);
    cursors.setPosition(100, 100);
    EXPECT_EQ(drawnFrame(), 0);
    EXPECT_TRUE(rectEquals(renderer.draws.back().destination, TRect{0, 0, 0, 0}));
}

}  // namespace
