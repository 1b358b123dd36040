#pragma once

#include <cstdint>

class TGraphics;

// A picture in memory, or the handle a renderer made from one. Passed between the image codecs,
// the renderers and TSprite; a plain record that is copied freely. Row y (0 = top) begins at
// pixels + r * stride with r = y, or r = height - 1 - y when bottomUp is set.
struct TPixelBuffer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int8_t bytesPerPixel = 3;  // 3 (no alpha) or 4 (alpha as the fourth byte)
    std::int32_t stride = 0;        // bytes from one row to the next, at least width * bytesPerPixel
    bool bottomUp = false;          // the first row in memory is the bottom row
    bool redFirst = false;          // clear: blue, green, red (alpha); set: red, green, blue (alpha)
    // The rows; once a renderer has made a picture from them, that renderer's handle instead.
    std::uint8_t* pixels = nullptr;
    bool loadFailed = false;  // kept by TSprite; renderers do not read it
    // Colour key: (-1,-1) none, (-2,-2) from the alpha channel, otherwise the transparent pixel.
    std::int32_t keyX = -1;
    std::int32_t keyY = -1;
    // The renderer whose destroySprite frees the handle; null for a plain buffer its holder deletes.
    TGraphics* owner = nullptr;

    bool hasKeyPixel() const { return !(keyX == -1 && keyY == -1) && !hasAlphaKey(); }
    bool hasAlphaKey() const { return keyX == -2 && keyY == -2; }

    // Sets the size with rows packed end to end: stride = width * bytesPerPixel.
    void setPacked(std::int32_t newWidth, std::int32_t newHeight, int newBytesPerPixel) {
        width = newWidth;
        height = newHeight;
        bytesPerPixel = static_cast<std::int8_t>(newBytesPerPixel);
        stride = newWidth * newBytesPerPixel;
    }
    // Allocates stride * height zero-filled bytes for the rows (any earlier pointer is not freed).
    // False, with pixels null, when the size is negative, above INT32_MAX bytes, or memory runs out.
    bool allocatePixels();
    // Deletes rows allocated by allocatePixels and sets pixels to null.
    void freePixels();
    // stride * height in 64 bits.
    std::int64_t byteSize() const { return std::int64_t(stride) * height; }
};
