// Pictures come from game archives: every codec must turn arbitrary bytes into a picture or
// a failure, without crashing, hanging, reading outside its buffers or ending the program.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/File.h"
#include "graphics/PixelBuffer.h"
#include "graphics/codecs/ImageCodec.h"
#include "store/SpriteDef.h"

namespace {

// Larger pictures are valid but only cost memory and time here.
constexpr std::int64_t kMaxPixels = 4 << 20;

// The input goes to one file per process, since the codecs read files.
const std::string& inputFile() {
    static const std::string name = [] {
        char pattern[] = "/tmp/picture-fuzz-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return name;
}

void decodePixels(TImageCodec& codec, TFile& file, int width, int height, int transparentMode) {
    TSpriteDef description;
    description.setRect({0, 0, width - 1, height - 1});
    description.setTransparentMode(transparentMode, {0, 0});
    TPixelBuffer buffer;
    buffer.width = width;
    buffer.height = height;
    buffer.bytesPerPixel = transparentMode == TMotiv::kModeOpaque ? 3 : 4;
    buffer.stride = width * buffer.bytesPerPixel;
    if (buffer.allocatePixels()) codec.readPixels(file, buffer, description);
    buffer.freePixels();
}

void decode(TImageCodec& codec, int transparentMode) {
    TFile file;
    int width = 0;
    int height = 0;
    if (!file.Open(inputFile(), "", false)) std::abort();
    if (codec.readHeader(file, width, height) && width > 0 && height > 0 &&
        std::int64_t(width) * height <= kMaxPixels)
        decodePixels(codec, file, width, height, transparentMode);
    codec.finishRead();
}

// Writes the input to the picture file and decodes it with the codec, opaque or with an
// alpha channel as the input's last bit says.
inline int fuzzPictureDecode(TImageCodec& codec, const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen(inputFile().c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();
    decode(codec, size > 0 && (data[size - 1] & 1) ? TMotiv::kModeAlpha : TMotiv::kModeOpaque);
    return 0;
}

}  // namespace
