/*
 * Takes a real window through its life: creation, showing, moving, switching to OpenGL and
 * closing. The fixture makes a new window for every test, so the tests don't depend on each
 * other's order. Effects are read from the window's own rectangles and flags, from the queue it is
 * registered with, and from the procedure that records its messages.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowMessages.h"
#include "platform/window/WindowTestSupport.h"

namespace {

using SdlWindow = TWindowTest;

TEST_F(SdlWindow, IsMadeHiddenWithItsClientSizeAndTellsItsProcedure) {
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(rectEquals(window->getClientRect(), TRect{0, 0, kClientWidth, kClientHeight}));
    ASSERT_EQ(procedure.received.size(), 1u);
    EXPECT_EQ(procedure.received[0].message, kWmCreate);
    EXPECT_EQ(procedure.received[0].window, window->getId());
    EXPECT_TRUE(queue.hasWindow(window->getId()));
}

TEST_F(SdlWindow, ShowsAndHides) {
    window->setVisible(true);
    EXPECT_TRUE(window->isVisible());
    window->setVisible(false);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SdlWindow, MoveSetsTheOuterRectangle) {
    window->move(30, 40, 400, 300, true);
    const TRect outer = window->getWindowRect();
    EXPECT_EQ(outer.right - outer.left, 400);
    EXPECT_EQ(outer.bottom - outer.top, 300);
    const TRect client = window->getClientRect();
    EXPECT_LE(client.right, 400);
    EXPECT_LE(client.bottom, 300);
}

TEST_F(SdlWindow, FittingTheClientAreaUsesTheFrameItReports) {
    const TRect outer = window->getWindowRect();
    const TRect client = window->getClientRect();
    // The client rectangle starts at 0,0, so its right and bottom edges are its width and height.
    // What the outer rectangle has beyond them is the frame.
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    window->move(outer.left, outer.top, 500 + frameWidth, 250 + frameHeight, true);
    EXPECT_TRUE(rectEquals(window->getClientRect(), TRect{0, 0, 500, 250}));
}

TEST_F(SdlWindow, EnablingOpenGlKeepsSizeVisibilityAndQueueEntry) {
    window->setVisible(true);
    ASSERT_TRUE(window->enableOpenGl());
    EXPECT_TRUE(window->isOpenGl());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(rectEquals(window->getClientRect(), TRect{0, 0, kClientWidth, kClientHeight}));
    EXPECT_TRUE(queue.post(window->getId(), kWmPaint, 0, 0));
    // Enabling OpenGL on a window that already has it must succeed too.
    EXPECT_TRUE(window->enableOpenGl());
}

TEST_F(SdlWindow, ClosingRemovesItFromTheQueue) {
    // The id is copied first because the window is gone after the reset.
    const TWindowId id = window->getId();
    window.reset();
    EXPECT_FALSE(queue.hasWindow(id));
}

}  // namespace
