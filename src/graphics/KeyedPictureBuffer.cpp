/*
 * Builds a blue-first, top-down buffer and copies the description's transparent point into it;
 * without such a point, keyX and keyY are not touched here.
 */
#include "graphics/KeyedPictureBuffer.h"

#include "base/Log.h"
#include "store/SpriteDef.h"

std::unique_ptr<TPixelBuffer> newKeyedPictureBuffer(const TSpriteDef& description, const char* renderer) {
    auto buffer = std::make_unique<TPixelBuffer>();
    buffer->setPacked(description.getWidth(), description.getHeight(), 4);
    buffer->bottomUp = false;
    buffer->redFirst = false;
    if (description.hasTransparentPixel()) {
        buffer->keyX = description.getTransparent().x;
        buffer->keyY = description.getTransparent().y;
    }
    // The order matters: allocatePixels is reached only with a positive width and height.
    if (buffer->width <= 0 || buffer->height <= 0 || !buffer->allocatePixels()) {
        logPrintf("%s::createPictureBuffer - refused a picture of %d x %d pixels\n", renderer, buffer->width,
                  buffer->height);
        return nullptr;
    }
    return buffer;
}
