#pragma once

#include <cstdint>

#include "base/Rect.h"

struct TBitmapHeader;

// Where the frames of a movie are drawn: the game window's client area as the current
// renderer draws on it, in the place of the window's device context. The layer that owns
// the renderer and the window implements it.
class TVideoSurface {
public:
    virtual ~TVideoSurface() = default;
    // The client area in the window system's form: (0, 0, width, height), right and bottom
    // exclusive.
    virtual TRect getClientRect() const = 0;
    // Prepares for frames of width x height; false when it cannot.
    virtual bool openVideo(int width, int height) = 0;
    // Draws the source part of a frame's bits (described by header) into the destination
    // (both inclusive rectangles) and shows it.
    virtual bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                                const uint8_t* bits) = 0;
    // Ends the frames.
    virtual bool closeVideo() = 0;
};
