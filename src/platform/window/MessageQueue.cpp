/*
 * Keeps posted messages in one deque and windows in a map from id to procedure, both under one
 * mutex. Peek and get run the input pump, which may post, and then search the deque; dispatch
 * looks up the procedure by the message's window id. The mutex is not held while a pump or a
 * procedure runs, so both can call back into the queue. Quitting is a flag that becomes a message
 * only when a search for any window finds the deque empty.
 */
#include "platform/window/MessageQueue.h"

#include <algorithm>
#include <chrono>

#include "platform/window/WindowMessages.h"

namespace {

// How often a waiting get looks for input again: well below a frame.
constexpr std::chrono::milliseconds kInputPollInterval{5};

}  // namespace

TWindowId TMessageQueue::addWindow(TWindowProcedure& procedure) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Incrementing first makes the first id 1, which keeps 0 free to mean no window.
    windows_[++lastId_] = &procedure;
    return lastId_;
}

void TMessageQueue::removeWindow(TWindowId window) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Messages for window 0 belong to the queue itself; without this return the erase below would
    // drop them.
    if (window == 0) return;
    windows_.erase(window);
    messages_.erase(std::remove_if(messages_.begin(), messages_.end(),
                                   [window](const TMessage& m) { return m.window == window; }),
                    messages_.end());
}

bool TMessageQueue::hasWindow(TWindowId window) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return windows_.count(window) != 0;
}

std::vector<TWindowId> TMessageQueue::getWindows() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TWindowId> windows;
    for (const auto& entry : windows_) windows.push_back(entry.first);
    return windows;
}

void TMessageQueue::setInputPump(TInputPump pump) {
    std::lock_guard<std::mutex> lock(mutex_);
    pump_ = pump;
}

bool TMessageQueue::post(TWindowId window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked under the same lock as the push, so the window cannot be removed in between and
        // leave a message behind for an id that is gone.
        if (window != 0 && windows_.count(window) == 0) return false;
        messages_.push_back(TMessage{window, message, wParam, lParam});
    }
    posted_.notify_all();
    return true;
}

void TMessageQueue::postQuit(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    posted_.notify_all();
}

bool TMessageQueue::peek(TMessage& message, TWindowId window, bool remove) {
    pumpInput();
    std::lock_guard<std::mutex> lock(mutex_);
    return takeLocked(message, window, remove);
}

int TMessageQueue::get(TMessage& message, TWindowId window) {
    pumpInput();
    std::unique_lock<std::mutex> lock(mutex_);
    if (window != 0 && windows_.count(window) == 0) return -1;
    while (!takeLocked(message, window, true)) {
        if (!pump_) {
            // With no pump only a post or a quit request can bring anything, so the wait has no
            // time limit; a wake without a matching message just searches again.
            posted_.wait(lock);
            continue;
        }
        posted_.wait_for(lock, kInputPollInterval);
        // The pump posts, and post takes this same non-recursive mutex, so keeping it locked here
        // would deadlock.
        lock.unlock();
        pumpInput();
        lock.lock();
    }
    return message.message == kWmQuit && message.window == 0 ? 0 : 1;
}

std::intptr_t TMessageQueue::dispatch(const TMessage& message) {
    TWindowProcedure* procedure = findProcedure(message.window);
    return procedure ? procedure->handleMessage(message) : 0;
}

std::intptr_t TMessageQueue::send(TWindowId window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
    return dispatch(TMessage{window, message, wParam, lParam});
}

// The caller holds the lock.
bool TMessageQueue::takeLocked(TMessage& message, TWindowId window, bool remove) {
    const auto found = std::find_if(messages_.begin(), messages_.end(), [window](const TMessage& m) {
        return window == 0 || m.window == window;
    });
    if (found != messages_.end()) {
        message = *found;
        if (remove) messages_.erase(found);
        return true;
    }
    // A search for one window leaves the quit flag alone, for a later search with window 0 to
    // report.
    if (window != 0 || !quitRequested_) return false;
    message = TMessage{0, kWmQuit, std::uintptr_t(exitCode_), 0};
    if (remove) quitRequested_ = false;
    return true;
}

// The pump posts, so it runs without the lock.
void TMessageQueue::pumpInput() {
    TInputPump pump = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pump = pump_;
    }
    if (pump) pump(*this);
}

TWindowProcedure* TMessageQueue::findProcedure(TWindowId window) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second;
}
