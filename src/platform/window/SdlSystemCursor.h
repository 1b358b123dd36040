#pragma once

#include "platform/window/SystemCursor.h"

// SDL's mouse cursor. One per process: SDL keeps one cursor state for all windows.
class TSdlSystemCursor : public TSystemCursor {
public:
    int showCursor(bool show) override;
    // Whether SDL shows the cursor now.
    bool isShown() const;

private:
    int count_ = 0;
};
