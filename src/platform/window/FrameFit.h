#pragma once

#include "base/Point.h"

// Where the game's frame is shown in a larger (or smaller) output: scaled as large as fits with
// its aspect kept and centred, the rest of the output left black. Sizes in pixels.
struct TFrameFit {
    int x = 0;  // the frame's rectangle in the output: left, top, width, height
    int y = 0;
    int width = 0;
    int height = 0;
};

// The fit of a frameWidth x frameHeight frame in an outputWidth x outputHeight output. A frame
// or output without area gets an empty rectangle at (0, 0): nothing to draw.
TFrameFit fitFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight);

// The frame pixel shown at output point (x, y) by fit; points outside the rectangle clamp to
// the frame's edge pixels. (0, 0) for an empty fit or frame.
TPoint outputToFrame(const TFrameFit& fit, int frameWidth, int frameHeight, int x, int y);
