/*
 * Finds a codec by comparing the whole extension with a fixed table, ignoring case, so ".png"
 * matches but "png" does not.
 */
#include "graphics/codecs/ImageCodecs.h"

#include <strings.h>

TImageCodec* TImageCodecs::select(const std::string& extension) {
    const struct {
        const char* extension;
        TImageCodec* codec;
    } table[] = {{".JPG", &jpeg_}, {".PCX", &pcx_}, {".PNG", &png_}, {".GIF", &gif_}};
    for (const auto& entry : table) {
        if (strcasecmp(extension.c_str(), entry.extension) == 0) return entry.codec;
    }
    return nullptr;
}
