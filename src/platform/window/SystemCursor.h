#pragma once

// The display's mouse cursor over the player's windows, shown or hidden by a count as the
// window system keeps it: each call to hide lowers it and each call to show raises it, and
// the cursor is visible while the count is 0 or more (it starts at 0).
class TSystemCursor {
public:
    virtual ~TSystemCursor() = default;
    // Raises (show) or lowers the count; answers the new count.
    virtual int showCursor(bool show) = 0;
};
