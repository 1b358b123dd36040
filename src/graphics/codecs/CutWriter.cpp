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
    row_ = row >= 0 && row < rows_ ? TGraphics::getRow(buffer_, row) : nullptr;
}
