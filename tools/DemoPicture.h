#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "graphics/Colour.h"
#include "graphics/PixelBuffer.h"

// A picture drawn in code from plain shapes and written as a PNG file. A clear picture starts
// fully transparent and is written with its alpha channel, so that only its shapes show.
class TDemoPicture {
public:
    // width x height pixels of background.
    TDemoPicture(int width, int height, TColour background);
    // width x height transparent pixels.
    TDemoPicture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Inclusive bounds; whatever lies outside the picture is left out.
    void fillRect(const TRect& rect, TColour colour);
    // The ellipse inscribed in bounds (inclusive).
    void fillEllipse(const TRect& bounds, TColour colour);

    // False, with the writer's log line, when the file cannot be written.
    bool write(const std::string& path);

private:
    static constexpr int kBytesPerPixel = 4;

    void plot(int x, int y, TColour colour);

    int width_;
    int height_;
    bool clear_;
    TPixelBuffer picture_;  // red, green, blue, alpha
};
