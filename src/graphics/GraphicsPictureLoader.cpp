/*
 * Makes plain picture buffers in memory, in the format last given to setFormat. A later setFormat
 * leaves buffers already made as they are.
 */
#include "graphics/GraphicsPictureLoader.h"

#include <cstdint>
#include <limits>

#include "base/Log.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kRowPadding = 8;  // rows are padded to a multiple of this many pixels

}  // namespace

void TGraphicsPictureLoader::setFormat(bool redFirst, bool bottomUp) {
    redFirst_ = redFirst;
    bottomUp_ = bottomUp;
}

std::unique_ptr<TPixelBuffer> TGraphicsPictureLoader::createPictureBuffer(const TSpriteDef& description,
                                                                          bool withAlpha) {
    auto buffer = std::make_unique<TPixelBuffer>();
    buffer->width = description.getWidth();
    buffer->height = description.getHeight();
    buffer->bytesPerPixel = withAlpha ? 4 : 3;
    buffer->keyX = buffer->keyY = withAlpha ? -2 : -1;
    buffer->bottomUp = bottomUp_;
    buffer->redFirst = redFirst_;
    // Rounds the width up to a multiple of 8, in 64 bits so that the sum cannot overflow: 13 gives
    // 20 / 8 * 8 = 16 pixels.
    const std::int64_t padded = (std::int64_t(buffer->width) + kRowPadding - 1) / kRowPadding * kRowPadding;
    const std::int64_t stride = padded * buffer->bytesPerPixel;
    // The stride has to fit the 32-bit cast below, so the check comes first. A width or height of
    // 0 passes here and is left to allocatePixels.
    if (buffer->width < 0 || buffer->height < 0 || stride > std::numeric_limits<std::int32_t>::max()) {
        logPrintf("TGraphicsPictureLoader::createPictureBuffer: refused a picture of %d x %d pixels\n",
                  buffer->width, buffer->height);
        return nullptr;
    }
    buffer->stride = std::int32_t(stride);
    if (!buffer->allocatePixels()) return nullptr;
    return buffer;
}
