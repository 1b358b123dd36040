#pragma once

#include <vector>

#include "platform/window/MessageQueue.h"

// A window procedure for tests: keeps every message handed to it and answers 1.
class TRecordingProcedure : public TWindowProcedure {
public:
    std::intptr_t handleMessage(const TMessage& message) override {
        received.push_back(message);
        return 1;
    }
    std::vector<TMessage> received;
};
