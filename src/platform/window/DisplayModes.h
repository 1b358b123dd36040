#pragma once

class TWindowFrame;

// A display's mode: its size in pixels, colour depth and refresh rate (0: not known).
struct TDisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;  // Hz
};

// The display's modes, as the game window's full screen uses them.
class TDisplayModes {
public:
    virtual ~TDisplayModes() = default;
    // The desktop's current mode; false when no display can say.
    virtual bool getCurrentMode(TDisplayMode& mode) = 0;
    // Makes the display show width x height pixels, covered by window (borrowed); false when it
    // cannot.
    virtual bool changeMode(TWindowFrame& window, int width, int height) = 0;
    // Back to the desktop's own mode; nothing when it was not changed.
    virtual void restoreMode() = 0;
};
