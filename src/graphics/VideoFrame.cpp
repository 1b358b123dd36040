/*
 * Checks a decoded movie frame and finds the rows of one part of it in memory. A successful open
 * stores the geometry, from which row computes addresses without any check or copy. So row needs y
 * from 0 to height() - 1, and the caller must keep the bits alive as long as rows are read.
 */
#include "graphics/VideoFrame.h"

#include <cstdlib>

#include "base/Log.h"
#include "platform/media/BitmapHeader.h"

namespace {

// Larger frames would overflow the row arithmetic; no movie comes near.
constexpr std::int32_t kLargestSide = 1 << 16;

bool isPlainFrame(const TBitmapHeader& header, const std::uint8_t* bits) {
    return bits && header.bitCount == 24 && header.compression == 0 && header.width > 0 &&
           header.width <= kLargestSide && header.height != 0 && std::abs(header.height) <= kLargestSide;
}

}  // namespace

bool TVideoFrame::open(const TBitmapHeader& header, const TRect& source, const std::uint8_t* bits) {
    if (!isPlainFrame(header, bits)) {
        logPrintf("TVideoFrame: not a plain 24-bit frame (%d x %d, %u bits)\n", header.width, header.height,
                  unsigned(header.bitCount));
        return false;
    }
    frameHeight_ = std::abs(header.height);
    if (source.left < 0 || source.top < 0 || source.right >= header.width || source.bottom >= frameHeight_ ||
        source.left > source.right || source.top > source.bottom) {
        logPrintf("TVideoFrame: source (%d, %d)-(%d, %d) is not inside the %d x %d frame\n", source.left,
                  source.top, source.right, source.bottom, header.width, frameHeight_);
        return false;
    }
    bits_ = bits;
    bottomUp_ = header.height > 0;
    stride_ = dibRowBytes(header.width);
    left_ = source.left;
    top_ = source.top;
    // Both edges are inclusive: columns 0 to 319 make a width of 320.
    width_ = source.right - source.left + 1;
    height_ = source.bottom - source.top + 1;
    return true;
}

const std::uint8_t* TVideoFrame::row(int y) const {
    const int frameRow = top_ + y;
    // In a bottom-up frame of 240 rows with top_ 10, row 0 of the part is memory row 240 - 1 - 10
    // = 229.
    const int memoryRow = bottomUp_ ? frameHeight_ - 1 - frameRow : frameRow;
    return bits_ + std::size_t(memoryRow) * std::size_t(stride_) + std::size_t(left_) * 3;
}
