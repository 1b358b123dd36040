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

TPixelBuffer* TGraphicsPictureLoader::createPictureBuffer(const TSpriteDef& description, bool withAlpha) {
    buffer_ = TPixelBuffer();
    buffer_.width = description.getWidth();
    buffer_.height = description.getHeight();
    buffer_.bytesPerPixel = withAlpha ? 4 : 3;
    buffer_.keyX = buffer_.keyY = withAlpha ? -2 : -1;
    buffer_.bottomUp = bottomUp_;
    buffer_.redFirst = redFirst_;
    const std::int64_t padded = (std::int64_t(buffer_.width) + kRowPadding - 1) / kRowPadding * kRowPadding;
    const std::int64_t stride = padded * buffer_.bytesPerPixel;
    if (buffer_.width < 0 || buffer_.height < 0 || stride > std::numeric_limits<std::int32_t>::max()) {
        logPrintf("TGraphicsPictureLoader::createPictureBuffer: refused a picture of %d x %d pixels\n",
                  buffer_.width, buffer_.height);
        return nullptr;
    }
    buffer_.stride = std::int32_t(stride);
    return buffer_.allocatePixels() ? &buffer_ : nullptr;
}

bool TGraphicsPictureLoader::createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool, bool) {
    handle = picture.pixels;
    picture.pixels = nullptr;
    return true;
}

void TGraphicsPictureLoader::destroySprite(TPictureHandle handle) {
    delete[] static_cast<std::uint8_t*>(handle);
}
