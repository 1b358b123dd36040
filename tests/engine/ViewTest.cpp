/*
 * Checks how a view limits its scroll, converts window points to scene points and publishes its
 * state to the global currentView. Sizes are set before the scroll, because the limit follows from
 * scene size minus view size.
 */
#include <gtest/gtest.h>

#include "engine/View.h"
#include "graphics/ViewRecord.h"

namespace {

class TPlainView : public TView {
public:
    void draw() override {}
};

TEST(ViewTest, ScrollStaysInsideTheScene) {
    struct TRow {
        int sceneWidth;
        float x;
        int scroll;
        float exact;
    };
    // The largest scroll is 800 - 640 = 160, and a scene narrower than the view stays at 0. The
    // float keeps the fraction that the integer scroll drops.
    const TRow rows[] = {{800, 500.0f, 160, 160.0f}, {800, -3.5f, 0, 0.0f}, {800, 80.75f, 80, 80.75f},
                         {600, 100.0f, 0, 0.0f},     {600, -5.0f, 0, 0.0f}};
    for (const TRow& row : rows) {
        TPlainView view;
        view.setSize(640, 480);
        view.setSceneSize(row.sceneWidth, 480);
        view.setScrollX(row.x);
        EXPECT_EQ(view.getScroll().x, row.scroll) << row.sceneWidth << " " << row.x;
        EXPECT_EQ(view.getScrollX(), row.exact) << row.sceneWidth << " " << row.x;
    }
}

TEST(ViewTest, WindowPointsBecomeScenePoints) {
    TPlainView view;
    view.setSize(640, 480);
    view.setSceneSize(800, 480);
    view.setRect(100, 50, 640, 480);
    view.setScrollX(30.0f);
    // Position is subtracted and scroll added: 10 - 100 + 30 = -60 and 10 - 50 = -40.
    const TPoint p = view.screenToView(TPoint{10, 10});
    EXPECT_EQ(p.x, -60);
    EXPECT_EQ(p.y, -40);
}

TEST(ViewTest, PublishingMakesTheViewCurrent) {
    TPlainView view;
    view.setSize(640, 480);
    view.setSceneSize(1000, 600);
    view.setRect(10, 20, 300, 200);
    view.setScrollX(50.0f);
    view.setScrollY(7.0f);
    view.publish();
    EXPECT_EQ(currentView.positionX, 10);
    EXPECT_EQ(currentView.scrollY, 7);
    EXPECT_EQ(currentView.sceneWidth, 1000);
    // The rectangle includes its last pixel: 10 + 50 = 60 on the left, 60 + 300 - 1 = 359 on the
    // right.
    EXPECT_TRUE(rectEquals(currentView.viewRect, TRect{60, 27, 359, 226}));
    // currentView is global, so it is reset for the tests that follow.
    currentView.reset();
}

}  // namespace
