/*
 * Allocates a picture's rows and works on them pixel by pixel: reading a colour, copying between
 * formats, mirroring and keying. Rows are reached through getRow, which hides bottomUp, so the
 * loops count from the top whatever the memory order. The layout must be set before
 * allocatePixels, which sizes the rows from stride and height.
 */
#include "graphics/PixelBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "base/Log.h"

bool TPixelBuffer::allocatePixels() {
    // The old rows go first, so a refused or failed call leaves the buffer without any.
    freePixels();
    const std::int64_t size = byteSize();
    if (stride < 0 || height < 0 || size > std::numeric_limits<std::int32_t>::max()) {
        logPrintf("TPixelBuffer::allocatePixels: refused a picture of %d x %d pixels\n", width, height);
        return false;
    }
    try {
        // An empty picture still holds rows, so that it counts as a picture.
        rows_.assign(std::size_t(size > 0 ? size : 1), 0);
    } catch (const std::bad_alloc&) {
        logPrintf("TPixelBuffer::allocatePixels: out of memory for %lld bytes\n", (long long)size);
        return false;
    }
    return true;
}

TColour TPixelBuffer::readPixel(int x, int y) const {
    const std::uint8_t* row = getRow(y);
    if (!row || x < 0 || x >= width) return 0;
    return loadPixelColour(row + std::int64_t(x) * bytesPerPixel, redFirst);
}

void TPixelBuffer::copyPixels(const TRect& sourceRect, const TPixelBuffer& source) {
    if (!hasPixels() || !source.hasPixels() || sourceRect.left < 0 || sourceRect.top < 0) return;
    // Only left and top of sourceRect are read; the extent is this buffer's size cut to what
    // source has left. Width 100 from left 30 of a source 80 wide copies 50 columns. A count below
    // 1 copies nothing.
    const int columns = std::min(width, source.width - sourceRect.left);
    const int rows = std::min(height, source.height - sourceRect.top);
    const bool sameFormat = bytesPerPixel == source.bytesPerPixel && redFirst == source.redFirst;
    for (int i = 0; i < rows; ++i) {
        std::uint8_t* to = getRow(i);
        const std::uint8_t* from = source.getRow(sourceRect.top + i) + sourceRect.left * source.bytesPerPixel;
        if (sameFormat) {
            std::memcpy(to, from, std::size_t(std::max(columns, 0)) * source.bytesPerPixel);
            continue;
        }
        for (int x = 0; x < columns; ++x, from += source.bytesPerPixel) {
            const TColour colour = loadPixelColour(from, source.redFirst);
            // Pixels from a source without alpha become opaque.
            const std::uint8_t alpha = source.bytesPerPixel == 4 ? from[3] : 255;
            to = writePixel(to, colourRed(colour), colourGreen(colour), colourBlue(colour), alpha);
        }
    }
}

void TPixelBuffer::mirrorPixels() {
    const int bytes = bytesPerPixel;
    // Each row is read from a copy, as writing in place would overwrite pixels still to be read.
    std::vector<std::uint8_t> copy(std::size_t(std::max(width, 0)) * bytes);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = getRow(y);
        if (!row) return;
        std::memcpy(copy.data(), row, copy.size());
        for (int x = 0; x < width; ++x)
            std::memcpy(row + x * bytes, copy.data() + (width - 1 - x) * bytes, bytes);
    }
}

void TPixelBuffer::applyColorKey(TColour key) {
    if (bytesPerPixel < 4) return;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = getRow(y);
        for (int x = 0; p && x < width; ++x, p += 4) {
            if (loadPixelColour(p, redFirst) == key) p[3] = 0;
        }
    }
}
