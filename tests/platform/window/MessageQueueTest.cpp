/*
 * Registers windows with recording procedures, posts or sends messages to them and checks what the
 * queue hands back. post() stores a message until get() or peek() takes it and dispatch() passes
 * it to its window's procedure, while send() calls the procedure directly. A pending quit comes
 * after the posted messages. An input pump, when set, runs as peek() and get() look for messages;
 * its tests share the pumpRuns counter and reset it first.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/window/MessageQueue.h"
#include "platform/window/RecordingProcedure.h"
#include "platform/window/WindowMessages.h"

namespace {

TEST(MessageQueue, GetTakesPostedMessagesInOrderAndDispatchReachesTheirWindow) {
    TMessageQueue queue;
    TRecordingProcedure first, second;
    const TWindowId a = queue.addWindow(first);
    const TWindowId b = queue.addWindow(second);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    ASSERT_TRUE(queue.post(a, kWmGraphEvent, 0, 3));
    ASSERT_TRUE(queue.post(b, kWmKeyUp, 27, 0));
    TMessage message;
    // get() answers 1 for a message. Tests below show 0 for a quit and -1 for a window the queue
    // does not know.
    ASSERT_EQ(queue.get(message, 0), 1);
    EXPECT_EQ(queue.dispatch(message), 1);
    ASSERT_EQ(queue.get(message, 0), 1);
    queue.dispatch(message);
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_EQ(first.received[0].message, kWmGraphEvent);
    EXPECT_EQ(first.received[0].lParam, 3);
    ASSERT_EQ(second.received.size(), 1u);
    EXPECT_EQ(second.received[0].wParam, 27u);
    EXPECT_FALSE(queue.peek(message, 0, false));
}

TEST(MessageQueue, PeekWithoutRemovalLeavesTheMessageAndAFilterSkipsOtherWindows) {
    TMessageQueue queue;
    TRecordingProcedure procedure, movie;
    const TWindowId game = queue.addWindow(procedure);
    const TWindowId film = queue.addWindow(movie);
    queue.post(game, kWmMouseMove, 0, makePointParam(5, 7));
    queue.post(film, kWmKeyDown, 32, 0);
    TMessage message;
    // Window 0 stands for no filter, and false leaves the message queued, so this one is still
    // there for the last peek.
    ASSERT_TRUE(queue.peek(message, 0, false));
    EXPECT_EQ(message.window, game);
    // The filter passes over the older message for game, which keeps its place.
    ASSERT_TRUE(queue.peek(message, film, true));
    EXPECT_EQ(message.message, kWmKeyDown);
    EXPECT_FALSE(queue.peek(message, film, true));
    ASSERT_TRUE(queue.peek(message, 0, true));
    EXPECT_EQ(message.window, game);
}

TEST(MessageQueue, QuitComesAfterPostedMessagesAndOnlyToAnUnfilteredRequest) {
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId window = queue.addWindow(procedure);
    // Posted before the paint message, yet it comes out after it.
    queue.postQuit(4);
    queue.post(window, kWmPaint, 0, 0);
    TMessage message;
    EXPECT_TRUE(queue.peek(message, window, true));
    // Only the quit is left now, and a request for one window does not see it.
    EXPECT_FALSE(queue.peek(message, window, false));
    ASSERT_TRUE(queue.peek(message, 0, false));
    EXPECT_EQ(message.message, kWmQuit);
    // Takes the quit off the queue and answers 0, which is what ends a message loop. The code
    // given to postQuit arrives in wParam.
    EXPECT_EQ(queue.get(message, 0), 0);
    EXPECT_EQ(message.wParam, 4u);
    EXPECT_FALSE(queue.peek(message, 0, false));
}

TEST(MessageQueue, UnknownWindowsAreRefused) {
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId window = queue.addWindow(procedure);
    queue.post(window, kWmSize, 0, 0);
    // Bound to no window, so removing the window below leaves this message queued.
    queue.post(0, kWmApp, 0, 0);
    queue.removeWindow(window);
    TMessage message;
    EXPECT_FALSE(queue.post(window, kWmSize, 0, 0));
    EXPECT_EQ(queue.get(message, window), -1);
    EXPECT_EQ(queue.send(window, kWmSize, 0, 0), 0);
    ASSERT_TRUE(queue.peek(message, 0, true));  // the window's own message went with it
    EXPECT_EQ(message.message, kWmApp);
    // No procedure belongs to window 0, so dispatch() calls none and answers 0.
    EXPECT_EQ(queue.dispatch(message), 0);
    EXPECT_TRUE(procedure.received.empty());
}

TEST(MessageQueue, SendCallsTheProcedureAtOnce) {
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId window = queue.addWindow(procedure);
    EXPECT_EQ(queue.send(window, kWmMove, 0, makePointParam(10, 20)), 1);
    ASSERT_EQ(procedure.received.size(), 1u);
    EXPECT_EQ(pointParamX(procedure.received[0].lParam), 10);
    EXPECT_EQ(pointParamY(procedure.received[0].lParam), 20);
    TMessage message;
    // send() went past the queue, so nothing is left to take.
    EXPECT_FALSE(queue.peek(message, 0, false));
}

TEST(MessageQueue, GetWaitsForMessagesPostedByOtherThreads) {
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId window = queue.addWindow(procedure);
    constexpr int kPosts = 1000;
    std::thread sound([&] {
        // One thread makes all the posts, so their order is fixed. The quit follows the last of
        // them and ends the loop below only when all 1000 have been taken.
        for (int id = 1; id <= kPosts; ++id) queue.post(window, kWmGraphEvent, 0, id);
        queue.postQuit(0);
    });
    TMessage message;
    while (queue.get(message, 0) == 1) queue.dispatch(message);
    sound.join();
    ASSERT_EQ(procedure.received.size(), std::size_t(kPosts));
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(procedure.received[i].lParam, i + 1);
}

// An input pump for the tests below: each run posts the next of three inputs to the queue's
// first window.
int pumpRuns = 0;
void pumpThreeInputs(TMessageQueue& queue) {
    ++pumpRuns;
    const std::vector<TWindowId> windows = queue.getWindows();
    // The run number travels in wParam, so a test can tell which run posted a message. The counter
    // goes on past three, which shows that the pump is still being called.
    if (pumpRuns <= 3 && !windows.empty()) queue.post(windows[0], kWmKeyDown, std::uintptr_t(pumpRuns), 0);
}

TEST(MessageQueue, PeekRunsTheInputPumpFirst) {
    pumpRuns = 0;
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId window = queue.addWindow(procedure);
    queue.setInputPump(&pumpThreeInputs);
    TMessage message;
    // Each peek pumps once before it looks. This one posts 1 and leaves it, the second posts 2 and
    // takes 1, the third posts 3 and takes 2.
    ASSERT_TRUE(queue.peek(message, window, false));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(queue.peek(message, 0, true));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(queue.peek(message, 0, true));
    EXPECT_EQ(message.wParam, 2u);
    queue.setInputPump(nullptr);
    EXPECT_TRUE(queue.peek(message, 0, true));  // the third, posted by the last peek's pump
    EXPECT_FALSE(queue.peek(message, 0, true));
    // The two peeks without a pump did not add to the count.
    EXPECT_EQ(pumpRuns, 3);
}

TEST(MessageQueue, GetKeepsPumpingWhileItWaits) {
    pumpRuns = 0;
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId window = queue.addWindow(procedure);
    queue.setInputPump(&pumpThreeInputs);
    TMessage message;
    for (std::uintptr_t expected = 1; expected <= 3; ++expected) {
        ASSERT_EQ(queue.get(message, window), 1);
        EXPECT_EQ(message.wParam, expected);
    }
    // Nothing more comes from the pump: a quit posted from another thread ends the wait.
    std::thread other([&] { queue.postQuit(2); });
    // Asks without a filter, since a request for one window would not be given the quit.
    EXPECT_EQ(queue.get(message, 0), 0);
    other.join();
    // Shows at least one run after the three that posted something.
    EXPECT_GT(pumpRuns, 3);
}

TEST(MessageQueue, GetWindowsAnswersTheLiveWindowsInOrder) {
    TMessageQueue queue;
    TRecordingProcedure procedure;
    const TWindowId a = queue.addWindow(procedure);
    const TWindowId b = queue.addWindow(procedure);
    const TWindowId c = queue.addWindow(procedure);
    // Removes the middle window, so the answer must close the gap and keep the order of the
    // others.
    queue.removeWindow(b);
    EXPECT_EQ(queue.getWindows(), (std::vector<TWindowId>{a, c}));
}

TEST(MessageQueue, PointParamsKeepTheUnsigned16BitHalves) {
    // Each half keeps the low 16 bits: -1 becomes 65535 and 65539 becomes 3. A negative coordinate
    // therefore does not come back negative.
    const std::intptr_t param = makePointParam(-1, 65536 + 3);
    EXPECT_EQ(pointParamX(param), 65535);
    EXPECT_EQ(pointParamY(param), 3);
}

}  // namespace
