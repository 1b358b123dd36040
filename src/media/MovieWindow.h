#pragma once

#include "platform/window/MessageQueue.h"

class TVideoSurface;

// The window a movie plays into: its messages (queue and id) and the surface its frames are
// drawn on. Both are borrowed; a window without them cannot play movies.
struct TMovieWindow {
    TMessageQueue* queue = nullptr;
    TWindowId id = 0;
    TVideoSurface* surface = nullptr;
};
