#pragma once

#include <cstdint>
#include <vector>

#include "base/Rect.h"
#include "graphics/Colour.h"

// How a picture lies in memory: its size, pixel format, row order and colour key. A plain
// record, copied freely; it owns no pixels. Row y (0 = top) begins at r * stride bytes from the
// first row in memory, with r = y, or r = height - 1 - y when bottomUp is set.
struct TPixelLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int8_t bytesPerPixel = 3;  // 3 (no alpha) or 4 (alpha as the fourth byte)
    std::int32_t stride = 0;        // bytes from one row to the next, at least width * bytesPerPixel
    bool bottomUp = false;          // the first row in memory is the bottom row
    bool redFirst = false;          // clear: blue, green, red (alpha); set: red, green, blue (alpha)
    // Colour key: (-1,-1) none, (-2,-2) from the alpha channel, otherwise the transparent pixel.
    std::int32_t keyX = -1;
    std::int32_t keyY = -1;

    bool hasKeyPixel() const { return !(keyX == -1 && keyY == -1) && !hasAlphaKey(); }
    bool hasAlphaKey() const { return keyX == -2 && keyY == -2; }

    // Sets the size with rows packed end to end: stride = width * bytesPerPixel.
    void setPacked(std::int32_t newWidth, std::int32_t newHeight, int newBytesPerPixel) {
        width = newWidth;
        height = newHeight;
        bytesPerPixel = static_cast<std::int8_t>(newBytesPerPixel);
        stride = newWidth * newBytesPerPixel;
    }
    // stride * height in 64 bits.
    std::int64_t byteSize() const { return std::int64_t(stride) * height; }

    // Stores a pixel at p in this format (alpha only in 4-byte pictures) and answers the address
    // just past it; null for a null p.
    std::uint8_t* writePixel(std::uint8_t* p, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                             std::uint8_t alpha) const {
        if (!p) return nullptr;
        storePixelRgb(p, redFirst, red, green, blue);
        if (bytesPerPixel == 4) p[3] = alpha;
        return p + bytesPerPixel;
    }
};

// A picture in memory: its layout and the rows it owns. Passed between the image codecs, the
// renderers and TSprite; moved, never copied (copy the layout instead). The pixel operations
// here act on this buffer alone and need no renderer.
class TPixelBuffer : public TPixelLayout {
public:
    TPixelBuffer() = default;
    explicit TPixelBuffer(const TPixelLayout& layout) : TPixelLayout(layout) {}
    TPixelBuffer(TPixelBuffer&&) = default;
    TPixelBuffer& operator=(TPixelBuffer&&) = default;
    TPixelBuffer(const TPixelBuffer&) = delete;
    TPixelBuffer& operator=(const TPixelBuffer&) = delete;

    // Allocates stride * height zero-filled bytes for the rows, replacing any held before.
    // False, with no rows and a log line, when the size is negative, above INT32_MAX bytes, or
    // memory runs out.
    bool allocatePixels();
    // Drops the rows; the layout stays.
    void freePixels() { rows_ = std::vector<std::uint8_t>(); }
    bool hasPixels() const { return !rows_.empty(); }
    const TPixelLayout& getLayout() const { return *this; }
    // The first row in memory; null without rows.
    std::uint8_t* pixels() { return hasPixels() ? rows_.data() : nullptr; }
    const std::uint8_t* pixels() const { return hasPixels() ? rows_.data() : nullptr; }

    // Row y (0 = top) of the picture; null without rows or outside the picture.
    std::uint8_t* getRow(int y) {
        return const_cast<std::uint8_t*>(static_cast<const TPixelBuffer&>(*this).getRow(y));
    }
    const std::uint8_t* getRow(int y) const {
        if (!hasPixels() || y < 0 || y >= height) return nullptr;
        const int r = bottomUp ? height - 1 - y : y;
        return rows_.data() + std::int64_t(r) * stride;
    }
    // The colour value of pixel (x, y); 0 without rows or outside the picture.
    TColour readPixel(int x, int y) const;
    // Copies width x height pixels of this buffer from source, starting at source's (left, top)
    // of sourceRect, converting bytes per pixel, channel order and row order. The block is
    // clipped to the source; pixels it does not reach stay as they are.
    void copyPixels(const TRect& sourceRect, const TPixelBuffer& source);
    // Mirrors the picture horizontally.
    void mirrorPixels();
    // Gives alpha 0 to every pixel of a 4-byte picture whose colour equals key; others keep
    // theirs. Nothing for a 3-byte picture.
    void applyColorKey(TColour key);

private:
    std::vector<std::uint8_t> rows_;
};
