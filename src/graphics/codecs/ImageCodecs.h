#pragma once

#include <string>

#include "graphics/codecs/GifCodec.h"
#include "graphics/codecs/JpegCodec.h"
#include "graphics/codecs/PcxCodec.h"
#include "graphics/codecs/PngCodec.h"

// The table of picture formats, one codec each, and the file extension that selects it.
class TImageCodecs {
public:
    TImageCodecs() = default;
    TImageCodecs(const TImageCodecs&) = delete;
    TImageCodecs& operator=(const TImageCodecs&) = delete;

    // The codec (owned by the table) of an extension, dot included, letter case ignored: ".JPG",
    // ".PCX", ".PNG" or ".GIF" in that order; null for any other extension.
    TImageCodec* select(const std::string& extension);

private:
    TJpegCodec jpeg_;
    TPcxCodec pcx_;
    TPngCodec png_;
    TGifCodec gif_;
};
