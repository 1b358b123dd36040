/*
 * Checks how TShellPlatform creates, shows and reports on the game window. Message boxes, display
 * mode changes and the system cursor go to recorders, while the window itself needs a display.
 * Tests that need one go through makeWindow and then look at the skipped flag before they judge
 * the result. The window state is shared too: the size goes in through it and the created window
 * comes back in it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/WindowState.h"
#include "platform/window/RecordingDisplayModes.h"
#include "platform/window/RecordingMessageBox.h"
#include "platform/window/RecordingProcedure.h"
#include "platform/window/RecordingSystemCursor.h"
#include "platform/window/WindowMessages.h"
#include "shell/ShellPlatform.h"

namespace {

class ShellPlatformTest : public ::testing::Test {
protected:
    // Platforms made in one test share the fixture's queue and recorders, so what one records is
    // still there when the next is checked.
    TShellPlatform platform(TRendererMode mode) {
        return TShellPlatform(queue, procedure, boxes, modes, cursor, mode);
    }
    // A window of width x height; skipped without a display unless the script started one.
    bool makeWindow(TShellPlatform& shell, bool fullScreen, int width = 320, int height = 200) {
        state.width = width;
        state.height = height;
        state.fullScreen = fullScreen;
        const bool made = shell.createGameWindow(state);
        // GTEST_SKIP leaves only the function it stands in, so the helper sets a flag and the test
        // itself skips. A failure with a window already present is not taken for a missing
        // display, and PLAYER_REQUIRE_DISPLAY turns the skip into a failure.
        if (!made && !shell.getWindow() && !std::getenv("PLAYER_REQUIRE_DISPLAY")) skipped = true;
        return made;
    }

    TMessageQueue queue;
    TRecordingProcedure procedure;
    TRecordingMessageBox boxes;
    TRecordingDisplayModes modes;
    TRecordingSystemCursor cursor;
    TWindowState state;
    bool skipped = false;
};

TEST_F(ShellPlatformTest, ASmallDesktopAsksFirstAndNoStopsTheStart) {
    modes.desktop = TDisplayMode{800, 600, 32, 60};
    boxes.answer = kIdNo;
    TShellPlatform shell = platform(TRendererMode::kOpenGl);
    state.width = 1024;
    state.height = 768;
    // Called directly rather than through makeWindow, since no window is expected and a missing
    // display is no reason to skip. The desktop's 800x600 is below the game's 1024x768 in both
    // directions.
    EXPECT_FALSE(shell.createGameWindow(state));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Resolution conflict!\nTo play the game you need to increase your resolution from 800x600 to "
              "at least "
              "1024x768. Do you want to continue anyway?");
    EXPECT_EQ(boxes.shown[0].caption, "Korvantine - Warning");
    EXPECT_EQ(boxes.shown[0].style, kMbYesNo | kMbIconQuestion);
    EXPECT_EQ(shell.getWindow(), nullptr);
    EXPECT_EQ(state.window, nullptr);
}

TEST_F(ShellPlatformTest, AWindowGetsTheGameSizeAsItsClientArea) {
    TShellPlatform shell = platform(TRendererMode::kDirect3D9);
    const bool made = makeWindow(shell, false, 333, 222);
    if (skipped) GTEST_SKIP() << "no display";
    ASSERT_TRUE(made);
    EXPECT_EQ(state.window, shell.getWindow());
    // The client area leaves out the frame and title bar, so it has to match 333x222 exactly while
    // the outer window may be larger.
    const TRect client = state.window->getClientRect();
    EXPECT_EQ(client.right - client.left, 333);
    EXPECT_EQ(client.bottom - client.top, 222);
    // Creation leaves the window hidden; it appears with showWindow.
    EXPECT_FALSE(shell.getWindow()->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(modes.changes.empty());
    shell.showWindow(state);
    EXPECT_TRUE(shell.getWindow()->isVisible());
}

TEST_F(ShellPlatformTest, FullScreenChangesTheModeOnlyForOpenGl) {
    TShellPlatform gl = platform(TRendererMode::kOpenGl);
    const bool made = makeWindow(gl, true);
    if (skipped) GTEST_SKIP() << "no display";
    EXPECT_TRUE(made);
    ASSERT_EQ(modes.changes.size(), 1u);
    EXPECT_EQ(modes.changes[0].width, 320);
    EXPECT_EQ(modes.changes[0].height, 200);

    TShellPlatform d3d = platform(TRendererMode::kDirect3D9);
    EXPECT_TRUE(makeWindow(d3d, true));
    // The recorder still holds the OpenGL change from above, so a count that stays at 1 means
    // Direct3D added none.
    EXPECT_EQ(modes.changes.size(), 1u);
}

TEST_F(ShellPlatformTest, AModeThatCannotBeSetIsAnError) {
    modes.changeSucceeds = false;
    TShellPlatform shell = platform(TRendererMode::kOpenGl);
    const bool made = makeWindow(shell, true);
    if (skipped) GTEST_SKIP() << "no display";
    // The window state asks for full screen on OpenGL, the case that changes the mode, so the
    // refused change makes the creation fail and the box names the 320x200 that was wanted.
    EXPECT_FALSE(made);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Could not set display resolution to 320x200 pixels.");
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconError);
}

TEST_F(ShellPlatformTest, SoundEventsArePostedToTheGameWindow) {
    TShellPlatform shell = platform(TRendererMode::kDirect3D9);
    // There is nowhere to post sound events until the window exists, so callers get null before
    // that.
    EXPECT_EQ(shell.soundEvents(), nullptr);
    makeWindow(shell, false);
    if (skipped) GTEST_SKIP() << "no display";
    ASSERT_NE(shell.soundEvents(), nullptr);
    shell.soundEvents()->postSoundEvent(4);
    TMessage message;
    bool found = false;
    // Other window messages may be queued ahead of the event, so each is removed and passed over.
    // The loop ends at the match or when the queue has no more for this window.
    while (!found && queue.peek(message, shell.getWindow()->getId(), true))
        found = message.message == kWmGraphEvent && message.lParam == 4;
    EXPECT_TRUE(found);
}

TEST_F(ShellPlatformTest, TheSystemCursorAndBoxesPassThrough) {
    TShellPlatform shell = platform(TRendererMode::kOpenGl);
    shell.showSystemCursor(false);
    // The cursor's visibility is a count, not a flag: one request to hide it gives -1.
    EXPECT_EQ(cursor.count, -1);
    shell.messageBox("text", "caption", kMbOk);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "text");
}

}  // namespace
