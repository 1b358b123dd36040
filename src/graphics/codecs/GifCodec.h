#pragma once

#include <array>

#include "graphics/Colour.h"
#include "graphics/codecs/ImageCodec.h"

// GIF pictures: the first image of the file, decoded by our own LZW decoder with codes of up
// to 12 bits. The colour table is the one thing that passes from one picture to the next, as
// the format's readers of the game's system have always done: a file without a table takes
// the colours of the GIF this codec decoded before it (black at first). Transparency comes from
// the sprite's transparent point, never from the file.
class TGifCodec : public TImageCodec {
public:
    using TColourTable = std::array<TColour, 256>;

    TGifCodec() : TImageCodec(kGif) {}

    // A decoder that reads into and leaves its colours in this codec's colour table. Decoding
    // goes until the end code, the last row or the end of the data; damaged data keeps what was
    // decoded before it.
    std::unique_ptr<TPictureDecoder> createDecoder() override;

private:
    TColourTable colours_{};
};
