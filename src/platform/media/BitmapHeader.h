#pragma once

#include <cstdint>
#include <vector>

// The 40-byte header of a device-independent bitmap, as movie frames are described to the
// renderer: a positive height means the rows are stored bottom-up, each padded to 4 bytes.
struct TBitmapHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;  // 0: uncompressed
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
static_assert(sizeof(TBitmapHeader) == 40, "the header keeps its 40 bytes");

// The bytes of one row of a 24-bit picture width pixels wide.
constexpr int32_t dibRowBytes(int32_t width) {
    return (width * 3 + 3) & ~3;
}

// A decoded movie frame: its header and its pixels (blue, green, red; bottom row first).
struct TDibFrame {
    TBitmapHeader header;
    std::vector<uint8_t> bits;
};
