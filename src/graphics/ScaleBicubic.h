#pragma once

#include "graphics/Colour.h"
#include "graphics/PixelBuffer.h"

// The cubic B-spline weight of a sample at distance t.
double bsplineWeight(double t);

// Scales source (sourceWidth x sourceHeight) into destination (width x height) with a cubic
// B-spline over 4 x 4 samples; the first row and column and the last two keep the nearest
// source pixel. Destination rows are written in memory order (reversed with flip) as red,
// green, blue, or blue, green, red with blueFirst. With skipKey, source pixels of the key
// colour add nothing, and a key pixel at the centre is copied exactly.
void scaleBicubic(TPixelBuffer& destination, int width, int height, const TPixelBuffer& source,
                  int sourceWidth, int sourceHeight, bool skipKey, TColour key, bool blueFirst, bool flip);
