/*
 * Runs TMainLoop with a recording game, a real message queue and the real window procedure. A pass
 * sends the mouse position, ticks, draws and then empties the queue, so messages posted beforehand
 * appear last in the call list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPlayerGame.h"
#include "platform/window/WindowMessages.h"
#include "shell/GameWindowProcedure.h"
#include "shell/MainLoop.h"

namespace {

class MainLoopTest : public ::testing::Test {
protected:
    MainLoopTest() {
        procedure.setGame(&game);
        id = queue.addWindow(procedure);
        // A point other than 0,0 shows that the pass takes the position from the window state.
        window.mouse = TPoint{4, 5};
    }

    std::vector<std::string> calls;
    TRecordingPlayerGame game{calls};
    TWindowState window;
    TShellInput input;
    TGameWindowProcedure procedure{window, input};
    TMessageQueue queue;
    TWindowId id = 0;
    TMainLoop loop{queue, input, window, game};
};

TEST_F(MainLoopTest, APassMovesTicksDrawsAndThenTakesEveryMessage) {
    queue.post(id, kWmKeyUp, 65, 0);
    queue.post(id, kWmGraphEvent, 0, 2);
    EXPECT_TRUE(loop.runPass());
    EXPECT_EQ(calls, (std::vector<std::string>{"512 4,5", "tick", "render", "keyUp 65", "graphEvent 2"}));
    TMessage left;
    EXPECT_FALSE(queue.peek(left, 0, false));
}

// Unlike a close message, a quit message leaves the quit flag alone.
TEST_F(MainLoopTest, TheQuitMessageOnlyStopsTheEmptying) {
    queue.postQuit(0);
    EXPECT_TRUE(loop.runPass());
    EXPECT_FALSE(input.quitFlag);
}

TEST_F(MainLoopTest, ClosingTheWindowEndsTheLoopAfterItsPass) {
    queue.post(id, kWmClose, 0, 0);
    // Posted behind the close message and still delivered: the flag ends the loop only between
    // passes.
    queue.post(id, kWmKeyUp, 66, 0);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"512 4,5", "tick", "render", "keyUp 66"}));
}

TEST_F(MainLoopTest, AQuitAskedForByTheGameEndsTheLoop) {
    game.quitRequested = true;
    EXPECT_EQ(loop.run(), 0);
    // The move, tick and frame of a single pass.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(MainLoopTest, NoPassRunsOnceTheQuitFlagIsSet) {
    input.quitFlag = true;
    EXPECT_EQ(loop.run(), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
