#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

// A window known to a message queue; 0 is no window.
using TWindowId = std::uint32_t;

// One queued message, as a window procedure receives it.
struct TMessage {
    TWindowId window = 0;  // 0: a message for the queue itself (the quit message)
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// What a window does with the messages dispatched or sent to it.
class TWindowProcedure {
public:
    virtual ~TWindowProcedure() = default;
    // Handles one message and answers its result (the window procedure's return value).
    virtual std::intptr_t handleMessage(const TMessage& message) = 0;
};

class TMessageQueue;

// Brings the display's waiting input into a queue as posted messages; peek and get call it
// first, as the window system's queue takes its input when it is read.
using TInputPump = void (*)(TMessageQueue& queue);

// The message queue of the user-interface thread, with the windows whose procedures it calls.
// Any thread may post; peeking, getting, dispatching and sending belong to the thread that owns
// the windows. The quit message is a flag, answered after every posted message has been taken.
class TMessageQueue {
public:
    TMessageQueue() = default;
    TMessageQueue(const TMessageQueue&) = delete;
    TMessageQueue& operator=(const TMessageQueue&) = delete;

    // Adds a window whose messages go to procedure (borrowed: it must outlive the window);
    // answers its id, never 0.
    TWindowId addWindow(TWindowProcedure& procedure);
    // Removes a window; its messages still queued are dropped.
    void removeWindow(TWindowId window);
    bool hasWindow(TWindowId window) const;
    // Every window of the queue, oldest first.
    std::vector<TWindowId> getWindows() const;
    // Installs the pump that peek and get run before they look (null: none); the display's
    // windows install theirs.
    void setInputPump(TInputPump pump);

    // Queues a message for a window (0: for the queue itself) and wakes a waiting get; any
    // thread. False, nothing queued, for a window that does not exist.
    bool post(TWindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Asks the loop to end: get then answers 0 once no posted message is left.
    void postQuit(int exitCode);

    // The oldest message for window (0: for any window or none), without waiting; taken off the
    // queue when remove is set. False when there is none. The quit message is reported only to
    // a peek for any window, and removing it clears the quit request.
    bool peek(TMessage& message, TWindowId window, bool remove);
    // Waits for the oldest message for window (0: any) and takes it: 1 for a message, 0 for the
    // quit message (its exit code in wParam), -1 at once for a window that does not exist.
    // With an input pump it runs the pump every few milliseconds while it waits.
    int get(TMessage& message, TWindowId window);

    // Hands a message to its window's procedure and answers the result; 0 for no window or one
    // that is gone.
    std::intptr_t dispatch(const TMessage& message);
    // Calls the window's procedure at once, as the window system does with the messages it
    // sends itself (size, move, close); 0 for a window that does not exist.
    std::intptr_t send(TWindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    bool takeLocked(TMessage& message, TWindowId window, bool remove);
    void pumpInput();
    TWindowProcedure* findProcedure(TWindowId window) const;

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<TMessage> messages_;
    std::map<TWindowId, TWindowProcedure*> windows_;
    TWindowId lastId_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    TInputPump pump_ = nullptr;
};
