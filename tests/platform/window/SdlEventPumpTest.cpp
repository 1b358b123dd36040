/*
 * Sends real pointer and key input to a shown window with xdotool and checks the messages that
 * come out of the queue. The fixture places the window, finds its client area on the screen and
 * parks the pointer at its centre, waiting for that move so that it does not leak into the test. A
 * test then runs a command, collects the messages of chosen numbers and compares their order and
 * parameters. Keys go to whichever window has the focus, so these tests need the test window to
 * have it.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/window/InputWaiter.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowTestSupport.h"

namespace {

// The test window sits at (kLeft, kTop) of the screen, shown, under a window manager or none.
constexpr int kLeft = 100;
constexpr int kTop = 100;

// Double-click numbers are included so that an unwanted one would be collected and break the
// expected sequence.
const std::vector<std::uint32_t> kButtons = {kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk,
                                             kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk};
// Covers both kinds of key message, so that the tests can tell a plain key from a system one.
const std::vector<std::uint32_t> kKeys = {kWmKeyDown, kWmKeyUp, kWmSysKeyDown, kWmSysKeyUp};

// Holds the client area's screen position, which SetUp computes once; a test that moves the window
// makes it out of date for the rest of that test.
class SdlEventPump : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        // Leaving the base's SetUp early does not leave this one, and everything below uses the
        // window.
        if (!window) return;
        if (!xdotool("version")) {
            // A run that requires a display fails when the tool is missing, where other runs just
            // skip the test.
            if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "xdotool is missing (scripts/setup installs it)";
            GTEST_SKIP() << "no xdotool";
        }
        window->move(kLeft, kTop, kClientWidth, kClientHeight, true);
        window->setVisible(true);
        // The screen position of the client area, whatever frame a window manager adds.
        const TRect outer = window->getWindowRect();
        const TRect client = window->getClientRect();
        // Half the difference between outer and client width is one side border: 330 outside and
        // 320 inside give 5, so a window at 100 has its client area at 105.
        clientLeft = outer.left + ((outer.right - outer.left) - client.right) / 2;
        // Counted up from the outer bottom, with the bottom border taken as equal to a side one,
        // so the height of a title bar need not be known.
        clientTop = outer.bottom - client.bottom - ((outer.right - outer.left) - client.right) / 2;
        // Input is sent after the window has painted, when it is known to be on the screen.
        waitForCount(queue, {kWmPaint}, 1);
        // From a corner to the centre, so that the pointer moves wherever the last test left it.
        ASSERT_TRUE(xdotool(screenPoint(1, 1)));
        ASSERT_TRUE(moveMouse(kClientWidth / 2, kClientHeight / 2));
    }

    // The xdotool command that puts the pointer at a point of the client area.
    std::string screenPoint(int x, int y) const {
        return "mousemove " + std::to_string(clientLeft + x) + " " + std::to_string(clientTop + y);
    }

    // Moves the pointer to a point of the client area (not where it is) and waits for its
    // mouse message.
    bool moveMouse(int x, int y) { return xdotool(screenPoint(x, y)) && lastMoveReaches(x, y); }

    // Earlier moves may still be arriving, so the wait goes on until the newest one has the wanted
    // point, and the result is then checked once more for a wait that ended without it.
    bool lastMoveReaches(int x, int y) {
        const auto moves = waitForMessages(queue, {kWmMouseMove}, [&](const std::vector<TMessage>& kept) {
            return kept.empty() || kept.back().lParam != makePointParam(x, y);
        });
        return !moves.empty() && moves.back().lParam == makePointParam(x, y);
    }

    // Keeps the order of the messages and drops all but their numbers, for comparing sequences.
    std::vector<std::uint32_t> numbers(const std::vector<TMessage>& messages) {
        std::vector<std::uint32_t> found;
        for (const TMessage& m : messages) found.push_back(m.message);
        return found;
    }

    int clientLeft = 0;
    int clientTop = 0;
};

TEST_F(SdlEventPump, MouseMovesArriveInClientPixels) {
    EXPECT_TRUE(moveMouse(10, 20));
    // The farthest pixel still inside, since client coordinates run from 0 to the size less one.
    EXPECT_TRUE(moveMouse(kClientWidth - 1, kClientHeight - 1));
    EXPECT_TRUE(moveMouse(0, 0));
}

TEST_F(SdlEventPump, ClicksArriveAsPressAndReleaseAtThePointer) {
    ASSERT_TRUE(moveMouse(10, 20));
    ASSERT_TRUE(xdotool("click 1"));
    // Waiting for the left button's pair here also clears it away, so the right button's wait
    // below starts with none of it.
    const auto left = waitForCount(queue, kButtons, 2);
    EXPECT_EQ(numbers(left), (std::vector<std::uint32_t>{kWmLButtonDown, kWmLButtonUp}));
    for (const TMessage& m : left) {
        EXPECT_EQ(m.lParam, makePointParam(10, 20));
        EXPECT_EQ(m.window, window->getId());
    }
    ASSERT_TRUE(xdotool("click 3"));
    EXPECT_EQ(numbers(waitForCount(queue, kButtons, 2)), (std::vector<std::uint32_t>{kWmRButtonDown, kWmRButtonUp}));
}

TEST_F(SdlEventPump, DoubleClicksStayTwoClicks) {
    // Both pairs of clicks are quick and at one place, the usual conditions for a double click;
    // each click must still come as its own press and release, 8 messages in all.
    ASSERT_TRUE(xdotool("click --repeat 2 --delay 30 1"));
    ASSERT_TRUE(xdotool("click --repeat 2 --delay 30 3"));
    EXPECT_EQ(numbers(waitForCount(queue, kButtons, 8)),
              (std::vector<std::uint32_t>{kWmLButtonDown, kWmLButtonUp, kWmLButtonDown, kWmLButtonUp, kWmRButtonDown,
                                          kWmRButtonUp, kWmRButtonDown, kWmRButtonUp}));
}

TEST_F(SdlEventPump, ADragOutOfTheWindowSendsNothingFromOutside) {
    ASSERT_TRUE(moveMouse(10, 10));
    ASSERT_TRUE(xdotool("mousedown 1"));
    // Out past the top left corner, released there, and back: without mouse capture, no
    // position outside the client area arrives and neither does the release.
    ASSERT_TRUE(xdotool(screenPoint(-50, -50)));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(xdotool(screenPoint(5, 6)));
    // Messages keep their order, so the arrival of the final inside point marks the end of
    // everything the drag could have sent.
    const auto messages = waitForMessages(queue, {kWmMouseMove, kWmLButtonDown, kWmLButtonUp},
                                          [](const std::vector<TMessage>& kept) {
                                              return kept.empty() || kept.back().lParam != makePointParam(5, 6);
                                          });
    ASSERT_FALSE(messages.empty());
    // The press leads because moveMouse has already consumed the move to the starting point.
    EXPECT_EQ(messages.front().message, kWmLButtonDown);
    EXPECT_EQ(messages.back().lParam, makePointParam(5, 6));
    for (const TMessage& m : messages) {
        EXPECT_NE(m.message, kWmLButtonUp);
        EXPECT_LT(pointParamX(m.lParam), kClientWidth);
        EXPECT_LT(pointParamY(m.lParam), kClientHeight);
    }
}

// A row of the key table: what is typed, the code expected in wParam, and which kind of message
// carries it.
struct TKeyCase {
    const char* name;  // xdotool's name of the key
    int virtualKey;
    bool system;
};

TEST_F(SdlEventPump, KeysArriveWithTheirVirtualKeyCodes) {
    const TKeyCase cases[] = {
        {"a", 'A', false},
        {"q", 'Q', false},
        {"z", 'Z', false},
        {"0", '0', false},
        {"5", '5', false},
        {"F1", kVkF1, false},
        {"F12", kVkF1 + 11, false},
        {"F10", kVkF10, true},
        {"Escape", kVkEscape, false},
        {"space", kVkSpace, false},
        {"Return", kVkReturn, false},
        {"Tab", kVkTab, false},
        {"BackSpace", kVkBack, false},
        {"Left", kVkLeft, false},
        {"Up", kVkUp, false},
        {"Right", kVkRight, false},
        {"Down", kVkDown, false},
        {"Home", kVkHome, false},
        {"End", kVkEnd, false},
        {"Prior", kVkPrior, false},
        {"Next", kVkNext, false},
        {"Insert", kVkInsert, false},
        {"Delete", kVkDelete, false},
        {"Shift_L", kVkShift, false},
        {"Control_L", kVkControl, false},
        {"Alt_L", kVkMenu, true},
        {"minus", kVkOemMinus, false},
        {"comma", kVkOemComma, false},
        {"period", kVkOemPeriod, false},
        {"slash", kVkOem2, false},
        {"semicolon", kVkOem1, false},
        {"apostrophe", kVkOem7, false},
        {"bracketleft", kVkOem4, false},
        {"KP_Add", kVkAdd, false},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(xdotool(std::string("key ") + c.name));
        // Taking both the press and the release leaves no message behind to be counted for the
        // next key.
        const auto messages = waitForCount(queue, kKeys, 2);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].message, c.system ? kWmSysKeyDown : kWmKeyDown);
        EXPECT_EQ(messages[1].message, c.system ? kWmSysKeyUp : kWmKeyUp);
        EXPECT_EQ(messages[0].wParam, std::uintptr_t(c.virtualKey));
        EXPECT_EQ(messages[1].wParam, std::uintptr_t(c.virtualKey));
    }
}

TEST_F(SdlEventPump, KeysPressedWithAltHeldAreSystemKeys) {
    // The same key is typed with Alt held and again after its release, so the one sequence shows
    // both the change to system messages and the return to plain ones.
    ASSERT_TRUE(xdotool("keydown Alt_L key x keyup Alt_L key x"));
    const auto messages = waitForCount(queue, kKeys, 6);
    EXPECT_EQ(numbers(messages), (std::vector<std::uint32_t>{kWmSysKeyDown, kWmSysKeyDown, kWmSysKeyUp, kWmSysKeyUp,
                                                             kWmKeyDown, kWmKeyUp}));
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[1].wParam, std::uintptr_t('X'));
    EXPECT_EQ(messages[3].wParam, std::uintptr_t(kVkMenu));
    EXPECT_EQ(messages[5].wParam, std::uintptr_t('X'));
}

TEST_F(SdlEventPump, MovingTheWindowTellsItsNewPlaceAndResizingItsNewSize) {
    const TRect before = window->getWindowRect();
    // Sizes are of the outer window; with an unchanged frame the added 20 and 10 go to the client
    // area, which is what the size message reports.
    window->move(before.left + 40, before.top + 30, before.right - before.left + 20,
                 before.bottom - before.top + 10, true);
    const auto moves = waitForMessages(queue, {kWmMove, kWmSize}, [](const std::vector<TMessage>& kept) {
        return kept.empty() || kept.back().message != kWmSize;
    });
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[0].message, kWmMove);
    // The place reported is that of the client area, so the frame's thickness is already in the
    // expected point.
    EXPECT_EQ(moves[0].lParam, makePointParam(clientLeft + 40, clientTop + 30));
    EXPECT_EQ(moves.back().lParam, makePointParam(kClientWidth + 20, kClientHeight + 10));
    EXPECT_EQ(moves.back().window, window->getId());
}

TEST_F(SdlEventPump, AnInterruptAsksEveryWindowToClose) {
    // If nothing handled the signal, the process would end at this line by the signal's default
    // action.
    std::raise(SIGINT);
    const auto closes = waitForCount(queue, {kWmClose}, 1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].window, window->getId());
}

}  // namespace
