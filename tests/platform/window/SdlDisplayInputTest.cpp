/*
 * Drives a real window on the display, mostly through xdotool, and checks which messages reach the
 * queue and how full screen is entered and left. The first fixture shows the window, works out
 * where its client area lies on the screen and turns client points into xdotool commands; its
 * tests send input and then wait for messages by number. The second asks TSdlDisplayModes to
 * change the mode for the window and compares sizes, scaled frame and mouse positions with the
 * desktop's mode. Waiting takes messages off the queue, so the order of input and waits decides
 * what a later wait can see.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/window/InputWaiter.h"
#include "platform/window/SdlDisplayModes.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowTestSupport.h"

// The tests that move the display's one pointer, and those that cover the screen, share one
// program so that they run one after another.
namespace {

// The test window sits, shown, near the bottom right corner of the screen, clear of the windows
// that other test programs show at the top left corner.
constexpr int kMargin = 40;

// The double-click messages are listed although no test expects one: a wait keeps just the listed
// numbers, so one that did arrive would otherwise go unnoticed.
const std::vector<std::uint32_t> kButtons = {kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk,
                                             kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk};
// Plain and system kinds together, so that a key arriving as the wrong kind is kept and fails the
// comparison.
const std::vector<std::uint32_t> kKeys = {kWmKeyDown, kWmKeyUp, kWmSysKeyDown, kWmSysKeyUp};

// Each test body starts with the window shown, the screen position of its client area known and
// the pointer at the centre of that area.
class SdlEventPump : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        // A skip or failure in the base's SetUp returns from that function only, so this one has
        // to stop by itself when there is no window.
        if (!window) return;
        // Asking for the version shows whether xdotool can be run at all. Without it the tests are
        // skipped, unless the environment variable says that a display run is required: then a
        // silent skip would hide that nothing was tested.
        if (!xdotool("version")) {
            if (std::getenv("PLAYER_REQUIRE_DISPLAY"))
                FAIL() << "xdotool is missing (scripts/setup installs it)";
            GTEST_SKIP() << "no xdotool";
        }
        TDisplayMode desktop;
        ASSERT_TRUE(TSdlDisplayModes().getCurrentMode(desktop));
        // The extra 60 and 40 match what the moving test below adds to the right and bottom edges
        // (40 + 20 and 30 + 10), so about kMargin pixels remain even after it.
        window->move(desktop.width - kClientWidth - kMargin - 60,
                     desktop.height - kClientHeight - kMargin - 40, kClientWidth, kClientHeight, true);
        window->setVisible(true);
        // The screen position of the client area, whatever frame a window manager adds.
        const TRect outer = window->getWindowRect();
        const TRect client = window->getClientRect();
        // The client rectangle starts at 0, so its right side is its width, and half of what the
        // outer width has over it is one side border. An outer rectangle from 100 to 428 around a
        // client width of 320 gives a border of 4 and a left edge of 104.
        clientLeft = outer.left + ((outer.right - outer.left) - client.right) / 2;
        // Measured from the bottom, because the title bar makes the top of the frame thicker; the
        // bottom border is taken to be as thick as a side one. With an outer bottom of 366, a
        // client height of 240 and a border of 4, the top is 122.
        clientTop = outer.bottom - client.bottom - ((outer.right - outer.left) - client.right) / 2;
        // The first paint message shows that the window has come up; pointer moves sent earlier
        // could miss it.
        waitForCount(queue, {kWmPaint}, 1);
        // From a corner to the centre, so that the pointer moves wherever the last test left it.
        ASSERT_TRUE(xdotool(screenPoint(1, 1)));
        // Waiting for this move's message takes it off the queue before the test body starts.
        ASSERT_TRUE(moveMouse(kClientWidth / 2, kClientHeight / 2));
    }

    // The xdotool command that puts the pointer at a point of the client area.
    std::string screenPoint(int x, int y) const {
        return "mousemove " + std::to_string(clientLeft + x) + " " + std::to_string(clientTop + y);
    }

    // Moves the pointer to a point of the client area (not where it is) and waits for its
    // mouse message.
    bool moveMouse(int x, int y) { return xdotool(screenPoint(x, y)) && lastMoveReaches(x, y); }

    // Waits until the newest mouse move carries the point, since one xdotool command can be
    // preceded by moves still on their way. The answer comes from checking the last message again,
    // not from the wait having ended.
    bool lastMoveReaches(int x, int y) {
        const auto moves = waitForMessages(queue, {kWmMouseMove}, [&](const std::vector<TMessage>& kept) {
            return kept.empty() || kept.back().lParam != makePointParam(x, y);
        });
        return !moves.empty() && moves.back().lParam == makePointParam(x, y);
    }

    // Types keys (xdotool's names) into the window and answers the count key messages that
    // follow. Test programs running beside may take the display's focus meanwhile: then the
    // window takes it back and the keys are typed again.
    std::vector<TMessage> typeKeys(const std::string& keys, std::size_t count) {
        std::vector<TMessage> messages;
        // Stops at the first attempt that brings exactly the wanted count. After three the last
        // result is returned as it is, so callers have to check its size.
        for (int attempt = 0; attempt < 3 && messages.size() != count; ++attempt) {
            // The anchored title keeps the search from matching windows that merely contain it,
            // and %1 is the first window found. Focus and keys go in one command to leave little
            // time for another window to take the focus between them.
            if (!xdotool("search --name \"^" + kTitle + "$\" windowfocus --sync %1 " + keys)) continue;
            messages = waitForCount(queue, kKeys, count);
        }
        return messages;
    }

    // Reduces messages to their numbers, so that a test can compare a whole sequence, order
    // included, in one expectation.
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
    // The last pixel inside and then the first one: an offset wrong by one in clientLeft or
    // clientTop would put one of these two points outside the client area.
    EXPECT_TRUE(moveMouse(kClientWidth - 1, kClientHeight - 1));
    EXPECT_TRUE(moveMouse(0, 0));
}

TEST_F(SdlEventPump, ClicksArriveAsPressAndReleaseAtThePointer) {
    ASSERT_TRUE(moveMouse(10, 20));
    ASSERT_TRUE(xdotool("click 1"));
    // A click is a press and a release, hence two messages.
    const auto left = waitForCount(queue, kButtons, 2);
    EXPECT_EQ(numbers(left), (std::vector<std::uint32_t>{kWmLButtonDown, kWmLButtonUp}));
    for (const TMessage& m : left) {
        EXPECT_EQ(m.lParam, makePointParam(10, 20));
        EXPECT_EQ(m.window, window->getId());
    }
    ASSERT_TRUE(xdotool("click 3"));
    EXPECT_EQ(numbers(waitForCount(queue, kButtons, 2)),
              (std::vector<std::uint32_t>{kWmRButtonDown, kWmRButtonUp}));
}

TEST_F(SdlEventPump, DoubleClicksStayTwoClicks) {
    // Presses 30 milliseconds apart at one spot are what a window system would take for a double
    // click. Two clicks of two messages for each of two buttons make the 8 waited for below.
    ASSERT_TRUE(xdotool("click --repeat 2 --delay 30 1"));
    ASSERT_TRUE(xdotool("click --repeat 2 --delay 30 3"));
    EXPECT_EQ(numbers(waitForCount(queue, kButtons, 8)),
              (std::vector<std::uint32_t>{kWmLButtonDown, kWmLButtonUp, kWmLButtonDown, kWmLButtonUp,
                                          kWmRButtonDown, kWmRButtonUp, kWmRButtonDown, kWmRButtonUp}));
}

TEST_F(SdlEventPump, ADragOutOfTheWindowSendsNothingFromOutside) {
    ASSERT_TRUE(moveMouse(10, 10));
    ASSERT_TRUE(xdotool("mousedown 1"));
    // Out past the top left corner, released there, and back: without mouse capture, no
    // position outside the client area arrives and neither does the release.
    ASSERT_TRUE(xdotool(screenPoint(-50, -50)));
    // Released while still outside, so the button is up again before the pointer returns and is
    // not left held for the next test.
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(xdotool(screenPoint(5, 6)));
    // The point (5, 6) is inside and comes last, so once its move arrives, anything the steps
    // outside had caused would already be among the kept messages.
    const auto messages = waitForMessages(
        queue, {kWmMouseMove, kWmLButtonDown, kWmLButtonUp}, [](const std::vector<TMessage>& kept) {
            return kept.empty() || kept.back().lParam != makePointParam(5, 6);
        });
    ASSERT_FALSE(messages.empty());
    // The move to (10, 10) was already taken by moveMouse, which leaves the press as the first
    // message.
    EXPECT_EQ(messages.front().message, kWmLButtonDown);
    EXPECT_EQ(messages.back().lParam, makePointParam(5, 6));
    for (const TMessage& m : messages) {
        EXPECT_NE(m.message, kWmLButtonUp);
        EXPECT_LT(pointParamX(m.lParam), kClientWidth);
        EXPECT_LT(pointParamY(m.lParam), kClientHeight);
    }
}

// One key to type and how it should arrive; system selects the system key messages in place of the
// plain ones, for the press and the release alike.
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
        // One typed key gives a press and a release. The size is asserted before indexing, because
        // typeKeys can come back with fewer or more.
        const auto messages = typeKeys(std::string("key ") + c.name, 2);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].message, c.system ? kWmSysKeyDown : kWmKeyDown);
        EXPECT_EQ(messages[1].message, c.system ? kWmSysKeyUp : kWmKeyUp);
        EXPECT_EQ(messages[0].wParam, std::uintptr_t(c.virtualKey));
        EXPECT_EQ(messages[1].wParam, std::uintptr_t(c.virtualKey));
    }
}

TEST_F(SdlEventPump, KeysPressedWithAltHeldAreSystemKeys) {
    // Alt goes down, x is pressed and released under it, Alt goes up, and x is typed once more
    // alone: six messages, of which the last two are plain again.
    const auto messages = typeKeys("keydown Alt_L key x keyup Alt_L key x", 6);
    EXPECT_EQ(numbers(messages), (std::vector<std::uint32_t>{kWmSysKeyDown, kWmSysKeyDown, kWmSysKeyUp,
                                                             kWmSysKeyUp, kWmKeyDown, kWmKeyUp}));
    ASSERT_EQ(messages.size(), 6u);
    // Index 1 is the press of x under Alt, 3 the release of Alt itself and 5 the release of the
    // second x.
    EXPECT_EQ(messages[1].wParam, std::uintptr_t('X'));
    EXPECT_EQ(messages[3].wParam, std::uintptr_t(kVkMenu));
    EXPECT_EQ(messages[5].wParam, std::uintptr_t('X'));
}

TEST_F(SdlEventPump, MovingTheWindowTellsItsNewPlaceAndResizingItsNewSize) {
    const TRect before = window->getWindowRect();
    // The size passed is the outer one plus 20 and 10. The frame stays as thick as it was, so the
    // client area grows by the same amounts.
    window->move(before.left + 40, before.top + 30, before.right - before.left + 20,
                 before.bottom - before.top + 10, true);
    // The size message is the last one of interest, so the wait goes on until it is the newest.
    const auto moves = waitForMessages(queue, {kWmMove, kWmSize}, [](const std::vector<TMessage>& kept) {
        return kept.empty() || kept.back().message != kWmSize;
    });
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[0].message, kWmMove);
    // The move message carries the client area's corner on the screen, not the outer frame's,
    // hence clientLeft and clientTop.
    EXPECT_EQ(moves[0].lParam, makePointParam(clientLeft + 40, clientTop + 30));
    EXPECT_EQ(moves.back().lParam, makePointParam(kClientWidth + 20, kClientHeight + 10));
    EXPECT_EQ(moves.back().window, window->getId());
}

TEST_F(SdlEventPump, AnInterruptAsksEveryWindowToClose) {
    // The signal has to be caught and turned into a close message: its default action would end
    // the whole test program here.
    std::raise(SIGINT);
    const auto closes = waitForCount(queue, {kWmClose}, 1);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].window, window->getId());
}

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// Tests of entering and leaving full screen. The window is not shown by SetUp, so each test can
// change the mode before or without showing it.
class SdlDisplayModes : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        if (!window) return;
        ASSERT_TRUE(modes.getCurrentMode(desktop));
    }

    // Waits until the window has the size in pixels, taking its messages meanwhile.
    bool waitForWindowSize(int width, int height) {
        // No message number is asked for; the wait serves to keep messages flowing while the real
        // size is polled. The input view is used because in full screen the client rectangle tells
        // the frame's size, not the window's.
        waitForMessages(queue, {}, [&](const std::vector<TMessage>&) {
            const TInputView view = window->getInputView();
            return view.windowWidth != width || view.windowHeight != height;
        });
        const TInputView view = window->getInputView();
        return view.windowWidth == width && view.windowHeight == height;
    }

    // A member of the derived fixture, so it is destroyed before the members of the base.
    TSdlDisplayModes modes;
    TDisplayMode desktop;
};

TEST_F(SdlDisplayModes, TheCurrentModeIsTheDesktops) {
    EXPECT_GT(desktop.width, 0);
    EXPECT_GT(desktop.height, 0);
    EXPECT_GE(desktop.bitsPerPixel, 15);
}

TEST_F(SdlDisplayModes, AModeChangeFillsTheScreenWithTheFrameScaledToFit) {
    // The mode is changed while the window is still hidden, and showing it then brings it up at
    // the size of the screen.
    ASSERT_TRUE(modes.changeMode(*window, kFrameWidth, kFrameHeight));
    window->setVisible(true);
    EXPECT_TRUE(window->isFullScreen());
    ASSERT_TRUE(waitForWindowSize(desktop.width, desktop.height));
    // To the game the window is its frame, at the top left corner.
    EXPECT_TRUE(rectEquals(window->getClientRect(), TRect{0, 0, kFrameWidth, kFrameHeight}));
    EXPECT_TRUE(rectEquals(window->getWindowRect(), TRect{0, 0, kFrameWidth, kFrameHeight}));
    // On a 1920 by 1080 desktop the 640 by 480 frame is scaled by 2.25 to 1440 by 1080, which
    // leaves 240 columns free at each side.
    const TFrameFit expected = fitFrame(kFrameWidth, kFrameHeight, desktop.width, desktop.height);
    const TFrameFit present = window->getPresentRect();
    EXPECT_EQ(present.x, expected.x);
    EXPECT_EQ(present.y, expected.y);
    EXPECT_EQ(present.width, expected.width);
    EXPECT_EQ(present.height, expected.height);
    // Aspect kept: one side fills the screen, and the other is the frame's ratio of it.
    EXPECT_TRUE(present.width == desktop.width || present.height == desktop.height);
    // The tolerance allows for whole pixels: a height of 1079 would need a width of 1438.67, and
    // 1439 gives a ratio of 1.3336 in place of 1.3333.
    EXPECT_NEAR(double(present.width) / present.height, double(kFrameWidth) / kFrameHeight, 0.01);
}

TEST_F(SdlDisplayModes, InFullScreenTheMouseArrivesInFramePixels) {
    ASSERT_TRUE(modes.changeMode(*window, kFrameWidth, kFrameHeight));
    window->setVisible(true);
    // The window's growth to the screen reaches the game as the frame's size.
    const auto sizes = waitForMessages(queue, {kWmSize}, [&](const std::vector<TMessage>& kept) {
        // Both must hold, a size message kept and the window grown to the desktop's width, as a
        // size message may come before the growth is complete.
        return kept.empty() || window->getInputView().windowWidth != desktop.width;
    });
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, makePointParam(kFrameWidth, kFrameHeight));
    struct TCase {
        int screenX, screenY, frameX, frameY;
    };
    const TFrameFit fit = fitFrame(kFrameWidth, kFrameHeight, desktop.width, desktop.height);
    // With a 1920 by 1080 desktop the fourth point is (120, 540), inside the left bar, and is
    // expected as frame column 0; the last, (1919, 1079), is in the right bar and is expected as
    // column 639. Points in the bars are thus clamped to the nearest frame pixel.
    const TCase cases[] = {
        {desktop.width / 2, desktop.height / 2, kFrameWidth / 2, kFrameHeight / 2},
        {fit.x, fit.y + fit.height - 1, 0, kFrameHeight - 1},
        {fit.x + fit.width - 1, fit.y + fit.height - 1, kFrameWidth - 1, kFrameHeight - 1},
        {fit.x / 2, desktop.height / 2, 0, kFrameHeight / 2},  // in a black bar, or on the frame's edge
        {desktop.width - 1, desktop.height - 1, kFrameWidth - 1, kFrameHeight - 1},
    };
    if (!xdotool("version")) GTEST_SKIP() << "no xdotool";
    settle(queue);
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screenX << "," << c.screenY);
        // By a point further in, so that the pointer moves wherever it was.
        const int besideX = c.screenX > desktop.width / 2 ? c.screenX - 37 : c.screenX + 37;
        const int besideY = c.screenY > desktop.height / 2 ? c.screenY - 29 : c.screenY + 29;
        ASSERT_TRUE(xdotool("mousemove " + std::to_string(besideX) + " " + std::to_string(besideY)));
        ASSERT_TRUE(xdotool("mousemove " + std::to_string(c.screenX) + " " + std::to_string(c.screenY)));
        // The move to the point beside it also sends a message, so the wait looks for this value
        // and not just for the first move.
        const std::intptr_t wanted = makePointParam(c.frameX, c.frameY);
        const auto moves =
            waitForMessages(queue, {kWmMouseMove}, [wanted](const std::vector<TMessage>& kept) {
                return kept.empty() || kept.back().lParam != wanted;
            });
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(pointParamX(moves.back().lParam), c.frameX);
        EXPECT_EQ(pointParamY(moves.back().lParam), c.frameY);
    }
}

TEST_F(SdlDisplayModes, RestoringGivesTheWindowItsOwnSizeBack) {
    ASSERT_TRUE(modes.changeMode(*window, kFrameWidth, kFrameHeight));
    window->setVisible(true);
    // Full screen has to be reached before it is left; otherwise the window might still have its
    // old size and the check after restoring would prove nothing.
    ASSERT_TRUE(waitForWindowSize(desktop.width, desktop.height));
    modes.restoreMode();
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(waitForWindowSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(rectEquals(window->getClientRect(), TRect{0, 0, kClientWidth, kClientHeight}));
    const TFrameFit present = window->getPresentRect();
    EXPECT_EQ(present.width, kClientWidth);
    EXPECT_EQ(present.height, kClientHeight);
    modes.restoreMode();  // a second time changes nothing
    EXPECT_FALSE(window->isFullScreen());
}

TEST_F(SdlDisplayModes, FullScreenOutlivesMakingTheWindowAgainForOpenGl) {
    ASSERT_TRUE(modes.changeMode(*window, kFrameWidth, kFrameHeight));
    // The order matters here: full screen is asked for first, and the window made for OpenGL has
    // to take it over.
    ASSERT_TRUE(window->enableOpenGl());
    window->setVisible(true);
    EXPECT_TRUE(window->isFullScreen());
    ASSERT_TRUE(waitForWindowSize(desktop.width, desktop.height));
    const TFrameFit present = window->getPresentRect();
    const TFrameFit expected = fitFrame(kFrameWidth, kFrameHeight, desktop.width, desktop.height);
    EXPECT_EQ(present.width, expected.width);
    EXPECT_EQ(present.height, expected.height);
    modes.restoreMode();
    // The size from before full screen must have been carried over as well, not just the
    // full-screen state.
    EXPECT_TRUE(waitForWindowSize(kClientWidth, kClientHeight));
}

TEST_F(SdlDisplayModes, RestoringAfterTheWindowIsGoneDoesNothing) {
    ASSERT_TRUE(modes.changeMode(*window, kFrameWidth, kFrameHeight));
    // The modes object was last used with this window, which now no longer exists. The test passes
    // when restoreMode returns without touching it.
    window.reset();
    modes.restoreMode();
}

TEST_F(SdlDisplayModes, AFrameSizedByTheRendererInFullScreenIsTheNewFrame) {
    ASSERT_TRUE(modes.changeMode(*window, kFrameWidth, kFrameHeight));
    // In full screen a move sets the frame's size, so the client rectangle answers 800 by 600 in
    // place of the 640 by 480 given to changeMode.
    window->move(0, 0, 800, 600, true);
    EXPECT_TRUE(rectEquals(window->getClientRect(), TRect{0, 0, 800, 600}));
}

TEST_F(SdlDisplayModes, OnlyADisplayWindowCanCoverTheScreen) {
    // A frame with no window of the display behind it, which changeMode has to refuse.
    struct TOtherFrame : TWindowFrame {
        TRect getWindowRect() const override { return {}; }
        TRect getClientRect() const override { return {}; }
        void setVisible(bool) override {}
        void move(int, int, int, int, bool) override {}
    } other;
    EXPECT_FALSE(modes.changeMode(other, kFrameWidth, kFrameHeight));
    // A width of zero leaves nothing to scale, so it is refused too, and neither refusal may leave
    // the window in full screen.
    EXPECT_FALSE(modes.changeMode(*window, 0, kFrameHeight));
    EXPECT_FALSE(window->isFullScreen());
}

}  // namespace
