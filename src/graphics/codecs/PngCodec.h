#pragma once

#include "graphics/codecs/ImageCodec.h"

// PNG pictures through libpng, read from the file reader (so also from inside an archive
// member), and the writing of PNG files. Palette pictures become RGB (RGBA with a
// transparency chunk); greyscale becomes black (level 0) and white (every other level).
class TPngCodec : public TImageCodec {
public:
    TPngCodec() : TImageCodec(kPng) {}

    // A decoder that keeps its libpng structures from readHeader to the end of readPixels and
    // keeps alpha only for the alpha-channel transparent mode.
    std::unique_ptr<TPictureDecoder> createDecoder() override;
    // A palette PNG for fewer than 256 distinct colours without the alpha flag, else RGB
    // (RGBA with the alpha flag, taken from the fourth byte of 4-byte pictures).
    bool write(const std::string& fileName, const TPixelBuffer& picture, const TSpriteDef& description,
               bool alpha) override;
};
