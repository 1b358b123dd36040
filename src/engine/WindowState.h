#pragma once

#include <cstdint>

#include "base/Point.h"

class TWindowFrame;

// The one record of the game window: the game's resolution until the window exists, its size
// after every size change, the full-screen flag, the window (presented to at the end of every
// frame) and the last mouse position in window pixels.
struct TWindowState {
    int32_t width = 0;
    int32_t height = 0;
    bool fullScreen = false;
    // Borrowed from the program entry; null until the window is made.
    TWindowFrame* window = nullptr;
    TPoint mouse{0, 0};
};
