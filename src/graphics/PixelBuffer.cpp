#include "graphics/PixelBuffer.h"

#include <cstdint>
#include <limits>
#include <new>

#include "base/Log.h"

bool TPixelBuffer::allocatePixels() {
    pixels = nullptr;
    const std::int64_t size = byteSize();
    if (stride < 0 || height < 0 || size > std::numeric_limits<std::int32_t>::max()) {
        logPrintf("TPixelBuffer::allocatePixels: refused a picture of %d x %d pixels\n", width, height);
        return false;
    }
    pixels = new (std::nothrow) std::uint8_t[size > 0 ? size : 1]();
    if (!pixels) logPrintf("TPixelBuffer::allocatePixels: out of memory for %lld bytes\n", (long long)size);
    return pixels != nullptr;
}

void TPixelBuffer::freePixels() {
    delete[] pixels;
    pixels = nullptr;
}
