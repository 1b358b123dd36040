#pragma once

#include <cstdint>

#include "platform/window/DisplayModes.h"

// The modes of the first display through SDL. A mode change never reprograms the display: the
// window (a TSdlWindow) covers the desktop in SDL's desktop full screen and shows its frame of
// the mode's size scaled to fit, aspect kept, so any size "succeeds" that the display lets a
// window cover it with.
class TSdlDisplayModes : public TDisplayModes {
public:
    bool getCurrentMode(TDisplayMode& mode) override;
    bool changeMode(TWindowFrame& window, int width, int height) override;
    // The window put in full screen, when it still exists, goes back to its own size.
    void restoreMode() override;

private:
    std::uint32_t fullScreenWindow_ = 0;  // SDL's id of the window in full screen; 0: none
};
