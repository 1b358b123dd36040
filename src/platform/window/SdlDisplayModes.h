#pragma once

#include <memory>

#include "platform/window/DisplayModes.h"

class TSdlWindow;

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
    TSdlWindow* fullScreenWindow_ = nullptr;  // the window in full screen (borrowed); null: none
    std::weak_ptr<const void> windowLifetime_;
};
