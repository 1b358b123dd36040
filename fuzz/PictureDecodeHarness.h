// Pictures come from game archives: every codec must turn arbitrary bytes into a picture or
// a failure, without crashing, hanging, reading outside its buffers or ending the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzScratchFile.h"
#include "files/File.h"
#include "graphics/PixelBuffer.h"
#include "graphics/codecs/ImageCodec.h"
#include "store/SpriteDef.h"

namespace {

// Larger pictures are valid but only cost memory and time here.
constexpr std::int64_t kMaxPixels = 4 << 20;

// The input goes to one file per process, since the codecs read files.
const TFuzzScratchFile& inputFile() {
    static const TFuzzScratchFile file("picture-fuzz");
    return file;
}

// How the decoded picture is laid out, from the bits of the input's last byte: an alpha
// channel, bottom-up rows, red first, and a cut that leaves out a border of the picture.
struct TLayout {
    bool alpha = false;
    bool bottomUp = false;
    bool redFirst = false;
    bool border = false;
};

TLayout layoutOf(const uint8_t* data, size_t size) {
    const uint8_t bits = size > 0 ? data[size - 1] : 0;
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

void decodePixels(TPictureDecoder& decoder, TFile& file, int width, int height, const TLayout& layout) {
    TSpriteDef description;
    TRect cut{0, 0, width - 1, height - 1};
    if (layout.border) cut = {width / 3, height / 4, width - 1 - width / 5, height - 1 - height / 6};
    description.setRect(cut);
    description.setTransparentMode(layout.alpha ? TMotiv::kModeAlpha : TMotiv::kModeOpaque, {0, 0});
    TPixelBuffer buffer;
    buffer.setPacked(cut.right - cut.left + 1, cut.bottom - cut.top + 1, layout.alpha ? 4 : 3);
    buffer.bottomUp = layout.bottomUp;
    buffer.redFirst = layout.redFirst;
    if (buffer.allocatePixels()) decoder.readPixels(file, buffer, description);
}

void decode(TImageCodec& codec, const TLayout& layout) {
    TFile file;
    int width = 0;
    int height = 0;
    if (!file.Open(inputFile().path(), "", false)) std::abort();
    const std::unique_ptr<TPictureDecoder> decoder = codec.createDecoder();
    if (decoder->readHeader(file, width, height) && width > 0 && height > 0 &&
        std::int64_t(width) * height <= kMaxPixels)
        decodePixels(*decoder, file, width, height, layout);
}

// Writes the input to the picture file and decodes it with a fresh codec of the format (so that
// nothing passes from one input to the next) in the layout that the input's last byte gives.
template <typename TCodec>
int fuzzPictureDecode(const uint8_t* data, size_t size) {
    inputFile().write(data, size);
    TCodec codec;
    decode(codec, layoutOf(data, size));
    return 0;
}

}  // namespace
