/*
 * Scales a picture by weighting the 4 x 4 source pixels around the source position of each
 * destination pixel. scaleBicubic maps rows and columns back to fractional source positions, takes
 * the vertical weights once per row and the horizontal ones per pixel, and interpolate sums the
 * channels. Positions whose window would leave the source take a single pixel instead, so
 * interpolate does no bounds checks and must not be called for them.
 */
#include "graphics/ScaleBicubic.h"

#include <algorithm>
#include <cstdint>

#include "graphics/PixelBuffer.h"

namespace {

double cubeOfPositive(double u) {
    return u > 0 ? u * u * u : 0.0;
}

struct TSums {
    double red = 0;
    double green = 0;
    double blue = 0;
};

std::uint8_t toByte(double sum) {
    return std::uint8_t(std::clamp(int(sum), 0, 255));
}

// The colour of destination pixel from the 4 x 4 window whose centre is (x0, y0).
TColour interpolate(const TPixelBuffer& source, int x0, int y0, const double wx[4], const double wy[4],
                    bool skipKey, TColour key) {
    TSums sums;
    for (int m = -1; m <= 2; ++m) {
        const std::uint8_t* row = source.getRow(y0 + m);
        for (int n = -1; n <= 2; ++n) {
            const TColour colour = loadPixelColour(row + (x0 + n) * source.bytesPerPixel, source.redFirst);
            if (skipKey && colour == key) {
                if (n == 0 && m == 0) return key;
                continue;
            }
            const double weight = wx[n + 1] * wy[m + 1];
            sums.red += weight * colourRed(colour);
            sums.green += weight * colourGreen(colour);
            sums.blue += weight * colourBlue(colour);
        }
    }
    return makeColour(toByte(sums.red), toByte(sums.green), toByte(sums.blue));
}

}  // namespace

// The weight is 2/3 at distance 0, from (8 - 4) / 6, then 1/6 at 1 or -1 and 0 from 2 on. The four
// weights along one axis add up to 1, which keeps the brightness.
double bsplineWeight(double t) {
    return (cubeOfPositive(t + 2) - 4 * cubeOfPositive(t + 1) + 6 * cubeOfPositive(t) -
            4 * cubeOfPositive(t - 1)) /
           6;
}

void scaleBicubic(TPixelBuffer& destination, int width, int height, const TPixelBuffer& source,
                  int sourceWidth, int sourceHeight, bool skipKey, TColour key, bool blueFirst, bool flip) {
    sourceWidth = std::min(sourceWidth, source.width);
    sourceHeight = std::min(sourceHeight, source.height);
    if (!destination.hasPixels() || !source.hasPixels() || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return;
    width = std::min(width, destination.width);
    height = std::min(height, destination.height);
    // The ratio uses the width already cut to the destination, so a smaller destination still
    // shows the whole source.
    const double fx = double(sourceWidth) / width;
    const double fy = double(sourceHeight) / height;
    for (int i = 0; i < height; ++i) {
        const double sy = i * fy;
        const int y0 = int(sy);
        const double dy = sy - y0;
        double wy[4];
        // For dy = 0.25 the distances are 1.25, 0.25, -0.75 and -1.75. The columns below subtract
        // the other way round, which gives the same weights because the curve is symmetric.
        for (int m = -1; m <= 2; ++m) wy[m + 1] = bsplineWeight(dy - m);
        std::uint8_t* out =
            destination.pixels() + std::int64_t(flip ? height - 1 - i : i) * destination.stride;
        // The window covers y0 - 1 to y0 + 2, so with 10 source rows y0 may run from 1 to 7.
        const bool rowInside = y0 >= 1 && y0 <= sourceHeight - 3;
        for (int j = 0; j < width; ++j, out += destination.bytesPerPixel) {
            const double sx = j * fx;
            const int x0 = int(sx);
            const double dx = sx - x0;
            TColour colour;
            if (rowInside && x0 >= 1 && x0 <= sourceWidth - 3) {
                double wx[4];
                for (int n = -1; n <= 2; ++n) wx[n + 1] = bsplineWeight(n - dx);
                colour = interpolate(source, x0, y0, wx, wy, skipKey, key);
            } else {
                colour = source.readPixel(x0, y0);
            }
            storePixelRgb(out, !blueFirst, colourRed(colour), colourGreen(colour), colourBlue(colour));
            if (destination.bytesPerPixel == 4) out[3] = 255;
        }
    }
}
