/*
 * The default for formats without a writer: it creates no file.
 */
#include "graphics/codecs/ImageCodec.h"

bool TImageCodec::write(const std::string&, const TPixelBuffer&, const TSpriteDef&, bool) {
    return false;
}
