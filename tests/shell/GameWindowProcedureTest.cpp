/*
 * Sends window messages to TGameWindowProcedure and compares the calls that reach a recording
 * game. The game and the movie hook write to one shared list, so the order between them can be
 * checked too. Time comes from a clock that the tests set by hand. The click test plays scripts
 * that mix messages with passes of the main loop, since a held button is noticed in a pass and not
 * by a message; the other tests send single messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingPlayerGame.h"
#include "graphics/WindowFrame.h"
#include "platform/time/TestClock.h"
#include "platform/window/WindowMessages.h"
#include "shell/GameWindowProcedure.h"
#include "shell/MainLoop.h"
#include "shell/MovieHook.h"

namespace {

// The two rectangles differ in size, so a recorded resize tells which of them was used: 816x639 is
// the window, 800x600 the client area.
class TFixedWindow : public TWindowFrame {
public:
    TRect getWindowRect() const override { return TRect{0, 0, 816, 639}; }
    TRect getClientRect() const override { return TRect{0, 0, 800, 600}; }
    void setVisible(bool) override {}
    void move(int, int, int, int, bool) override {}
};

// Answering true means that the movie has taken the message. Nothing is recorded while no movie
// plays, so the other tests see the game's calls alone.
class TScriptedMovie : public TMovieHook {
public:
    explicit TScriptedMovie(std::vector<std::string>& calls) : calls_(calls) {}
    bool offer(const TMessage& message) override {
        if (playing) calls_.push_back("movie " + std::to_string(message.message));
        return playing;
    }
    bool playing = false;

private:
    std::vector<std::string>& calls_;
};

// One step of a script: at a time, a message to the procedure or a pass of the main loop.
struct TStep {
    std::uint32_t at;
    std::uint32_t message;  // 0: a pass of the main loop
};

struct TClickCase {
    const char* name;
    // In the clock's units; -1 stands for no hold time.
    int holdTime;
    std::vector<TStep> steps;
    std::vector<std::string> dispatched;  // the button and holding events only
};

class GameWindowProcedureTest : public ::testing::Test {
protected:
    GameWindowProcedureTest() {
        // The clock is shared by the whole process and this one is a member, so the destructor has
        // to take it back before the member dies.
        setClock(&clock);
        procedure.setGame(&game);
        procedure.setMovieHook(&movie);
        window.window = &frame;
    }
    ~GameWindowProcedureTest() override { setClock(nullptr); }

    std::intptr_t send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return procedure.handleMessage(TMessage{1, message, wParam, lParam});
    }
    // Runs the steps and answers the calls other than the loop's own mouse move, tick and frame.
    std::vector<std::string> play(const std::vector<TStep>& steps) {
        // The queue stays empty because send calls the procedure directly. The loop shares input
        // and window with the procedure, which is how a pass learns of a button that an earlier
        // step pressed.
        TMessageQueue queue;
        TMainLoop loop(queue, input, window, game);
        for (const TStep& step : steps) {
            clock.set(step.at);
            if (step.message == 0)
                loop.runPass();
            else
                send(step.message, 0, makePointParam(10, 20));
        }
        std::vector<std::string> events;
        for (const std::string& call : calls) {
            // Drops every mouse move at the scripts' point 10,20 or at the starting point 0,0,
            // whether it came from a step or from the loop. Another point in play would let moves
            // through as events.
            if (call != "512 10,20" && call != "512 0,0" && call != "tick" && call != "render")
                events.push_back(call);
        }
        return events;
    }

    // The order of the members matters: calls is handed to game and movie, and window and input to
    // procedure, so they must be built first.
    TTestClock clock{0};
    std::vector<std::string> calls;
    TRecordingPlayerGame game{calls};
    TScriptedMovie movie{calls};
    TFixedWindow frame;
    TWindowState window;
    TShellInput input;
    TGameWindowProcedure procedure{window, input};
};

TEST_F(GameWindowProcedureTest, ClicksDoubleClicksAndLongPresses) {
    const std::uint32_t down = kWmLButtonDown, up = kWmLButtonUp, pass = 0;
    // Short releases 300 apart make a double click (515), while one 1000 after the first message
    // is a plain click (514). In the second case the releases at 1000, 1300 and 1600 give 514,
    // 515, 515, so a double click does not start the count afresh. With a hold time of 600, a
    // press at 1000 and a pass at 1650 give 527 once, and the release at 1700 gives 526. A release
    // exactly 600 after the press is long already.
    const std::vector<TClickCase> cases = {
        {"a short press is a click",
         600,
         {{0, kWmMouseMove}, {1000, down}, {1100, up}},
         {"513 10,20", "514 10,20"}},
        {"quick releases are measured from the previous short one",
         600,
         {{0, kWmMouseMove}, {950, down}, {1000, up}, {1250, down}, {1300, up}, {1550, down}, {1600, up}},
         {"513 10,20", "514 10,20", "513 10,20", "515 10,20", "513 10,20", "515 10,20"}},
        {"the double-click stopwatch starts with the first message",
         600,
         {{0, kWmMouseMove}, {250, down}, {300, up}},
         {"513 10,20", "515 10,20"}},
        {"a held press sends the holding event once, then the long release",
         600,
         {{0, kWmMouseMove}, {1000, down}, {1650, pass}, {1680, pass}, {1700, up}},
         {"513 10,20", "527 10,20", "526 10,20"}},
        {"a release in the pass where the hold time passes sends no holding event",
         600,
         {{0, kWmMouseMove}, {1000, down}, {1600, up}, {1610, pass}},
         {"513 10,20", "526 10,20"}},
        {"without a hold time every press holds and every release is long",
         -1,
         {{0, kWmMouseMove}, {1000, down}, {1000, pass}, {1010, up}},
         {"513 10,20", "527 10,20", "526 10,20"}},
        {"the right button has no hold rules",
         600,
         {{0, kWmMouseMove}, {1000, kWmRButtonDown}, {2000, kWmRButtonUp}},
         {"516 10,20", "517 10,20"}},
    };
    for (const TClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The calls and the input state of the case before must not leak into this one, and
        // holdTime has to be set after the reset, which would wipe it.
        calls.clear();
        input = TShellInput();
        input.holdTime = c.holdTime;
        EXPECT_EQ(play(c.steps), c.dispatched);
    }
}

TEST_F(GameWindowProcedureTest, MessagesReachTheirGameCalls) {
    // Coordinates are taken as unsigned 16-bit values: 65535 stays 65535 and does not turn into
    // -1.
    EXPECT_EQ(send(kWmMouseMove, 0, makePointParam(65535, 7)), 1);
    EXPECT_EQ(window.mouse.x, 65535);
    EXPECT_EQ(window.mouse.y, 7);
    send(kWmKeyUp, 27);
    send(kWmKeyDown, 32);
    send(kWmMove);
    send(kWmSize);
    send(kWmGraphEvent, 0, 3);
    // The mouse move and the key press are absent: the first only updates window.mouse, the second
    // calls nothing in the game.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"keyUp 27", "updateScreenRect", "resize 800x600", "graphEvent 3"}));
    EXPECT_EQ(send(kWmMButtonDown), 0);
}

TEST_F(GameWindowProcedureTest, FullScreenResizesToTheWindowRectangle) {
    window.fullScreen = true;
    send(kWmSize);
    EXPECT_EQ(calls, std::vector<std::string>{"resize 816x639"});
}

TEST_F(GameWindowProcedureTest, ClosingSetsTheQuitFlagAndSizesAreThenIgnored) {
    // The flag is cleared for each message so that both prove they set it. It is still set after
    // the loop, which is what makes the size message below go unheard.
    for (const std::uint32_t message : {kWmClose, kWmDestroy}) {
        input.quitFlag = false;
        EXPECT_EQ(send(message), 1);
        EXPECT_TRUE(input.quitFlag);
    }
    send(kWmSize);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameWindowProcedureTest, WhileAMoviePlaysKeysAndButtonsGoToItAlone) {
    movie.playing = true;
    send(kWmKeyDown, 27);
    send(kWmKeyUp, 27);
    send(kWmLButtonDown);
    send(kWmLButtonUp);
    send(kWmRButtonUp);
    send(kWmSize);
    // A size message is not held back: the game resizes first and the movie is offered the message
    // (5) afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"movie 256", "movie 257", "movie 513", "movie 514",
                                               "movie 517", "resize 800x600", "movie 5"}));
    // The press went to the movie, so the click rules must not believe that the button is down.
    EXPECT_FALSE(input.leftButtonHeld);
}

}  // namespace
