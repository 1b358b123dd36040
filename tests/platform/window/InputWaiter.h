#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/MessageQueue.h"

// Runs xdotool with args; false when it failed or is not installed.
inline bool xdotool(const std::string& args) {
    return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// Takes messages off the queue, keeping those whose number is one of wanted, until keep answers
// false for the messages kept so far or two seconds have passed. The display's input arrives
// through the queue's pump.
template <typename TKeepWaiting>
std::vector<TMessage> waitForMessages(TMessageQueue& queue, const std::vector<std::uint32_t>& wanted,
                                      TKeepWaiting keep) {
    std::vector<TMessage> kept;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (keep(kept) && std::chrono::steady_clock::now() < end) {
        TMessage message;
        if (!queue.peek(message, 0, true)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        for (const std::uint32_t number : wanted) {
            if (message.message == number) kept.push_back(message);
        }
    }
    return kept;
}

// The same, until count messages are kept.
inline std::vector<TMessage> waitForCount(TMessageQueue& queue, const std::vector<std::uint32_t>& wanted,
                                          std::size_t count) {
    return waitForMessages(queue, wanted,
                           [count](const std::vector<TMessage>& kept) { return kept.size() < count; });
}

// Takes every message off the queue for a while: the display settles a window it just mapped
// or resized before it reports the pointer over it.
inline void settle(TMessageQueue& queue) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    waitForMessages(queue, {},
                    [end](const std::vector<TMessage>&) { return std::chrono::steady_clock::now() < end; });
}
