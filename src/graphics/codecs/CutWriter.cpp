#include "graphics/codecs/CutWriter.h"

#include <algorithm>
#include <cstdint>

namespace {

// The length of [first, last] that also fits into limit, computed without overflow.
int fittingLength(std::int32_t first, std::int32_t last, std::int32_t limit) {
    return int(std::max<std::int64_t>(0, std::min<std::int64_t>(std::int64_t(last) - first + 1, limit)));
}

}  // namespace

TCutWriter::TCutWriter(TPixelBuffer& buffer, const TRect& cut)
    : buffer_(buffer),
      left_(cut.left),
      top_(cut.top),
      columns_(fittingLength(cut.left, cut.right, buffer.width)),
      rows_(fittingLength(cut.top, cut.bottom, buffer.height)),
      bytesPerPixel_(buffer.bytesPerPixel) {}

void TCutWriter::selectRow(int y) {
    const int row = y - top_;
    row_ = row >= 0 && row < rows_ ? buffer_.getRow(row) : nullptr;
}

void TCutWriter::putRow(int y, const std::uint8_t* source, int count, int step, bool withAlpha) {
    selectRow(y);
    if (!row_) return;
    // A copy of the format, so that the pixel stores cannot make the compiler read it again.
    const TPixelLayout format = buffer_;
    const int first = std::max(0, left_);
    const int end = int(std::min<std::int64_t>(count, std::int64_t(left_) + columns_));
    std::uint8_t* out = row_ + std::int64_t(first - left_) * bytesPerPixel_;
    for (int x = first; x < end; ++x) {
        const std::uint8_t* p = source + std::int64_t(x) * step;
        out = format.writePixel(out, p[0], p[1], p[2], withAlpha ? p[3] : 255);
    }
}
