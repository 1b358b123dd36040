#pragma once

#include "platform/window/SystemCursor.h"

// The system cursor for tests: keeps the count as the window system does, without a display.
class TRecordingSystemCursor : public TSystemCursor {
public:
    int showCursor(bool show) override { return count += show ? 1 : -1; }
    bool isShown() const { return count >= 0; }

    int count = 0;
};
