#pragma once

// Helpers of the codec tests: pictures made in code and by independent tools, and decoding a
// file through a codec into a plain red-first RGBA picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "files/File.h"
#include "graphics/Colour.h"
#include "graphics/PixelBuffer.h"
#include "graphics/codecs/ImageCodec.h"
#include "store/SpriteDef.h"
#include "support/TempDir.h"

// A decoded picture: 4 bytes per pixel, red, green, blue, alpha, rows top down.
struct TRgbaPicture {
    bool ok = false;
    bool alphaChannel = false;  // what the decoder told of the file after its header
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

inline TColour colourAt(const TRgbaPicture& picture, int x, int y) {
    const std::uint8_t* p = picture.at(x, y);
    return makeColour(p[0], p[1], p[2]);
}

inline TSpriteDef wholePictureDef(int width, int height, int transparentMode) {
    TSpriteDef description;
    description.setRect({0, 0, width - 1, height - 1});
    description.setTransparentMode(transparentMode, {0, 0});
    return description;
}

// Runs readHeader and readPixels on a picture the size of the cutting rectangle (the whole
// picture when cut is null), in a 4-byte red-first buffer.
inline TRgbaPicture decodeWith(TImageCodec& codec, const std::string& path,
                               int transparentMode = TMotiv::kModeAlpha, const TRect* cut = nullptr) {
    TRgbaPicture result;
    TFile file;
    int width = 0;
    int height = 0;
    const std::unique_ptr<TPictureDecoder> decoder = codec.createDecoder();
    if (!file.Open(path, "", true) || !decoder->readHeader(file, width, height)) return result;
    result.alphaChannel = decoder->hasAlphaChannel();
    TSpriteDef description = wholePictureDef(width, height, transparentMode);
    if (cut) description.setRect(*cut);
    TPixelBuffer buffer;
    buffer.setPacked(description.getWidth(), description.getHeight(), 4);
    buffer.redFirst = true;
    if (!buffer.allocatePixels()) return result;
    result.ok = decoder->readPixels(file, buffer, description);
    result.width = buffer.width;
    result.height = buffer.height;
    result.pixels.assign(buffer.pixels(), buffer.pixels() + buffer.byteSize());
    return result;
}

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a shell command of the independent tools; true when it succeeded.
inline bool runTool(const std::string& command) {
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
}

// The pixels of any picture file as ImageMagick decodes them, as 8-bit RGBA.
inline TRgbaPicture decodeWithImageMagick(const std::string& path, int width, int height) {
    TRgbaPicture result;
    const std::string raw = path + ".rgba";
    if (!runTool("convert '" + path + "' -depth 8 rgba:'" + raw + "'")) return result;
    const std::string bytes = readWholeFile(raw);
    if (bytes.size() != std::size_t(width) * height * 4) return result;
    result.ok = true;
    result.width = width;
    result.height = height;
    result.pixels.assign(bytes.begin(), bytes.end());
    return result;
}

// The pixels of a binary PPM or PGM file (as djpeg, giftopnm and pcxtoppm write them).
inline TRgbaPicture readNetpbm(const std::string& path) {
    TRgbaPicture result;
    const std::string bytes = readWholeFile(path);
    char magic[3] = {};
    int maxValue = 0;
    int consumed = 0;
    if (std::sscanf(bytes.c_str(), "%2s %d %d %d%n", magic, &result.width, &result.height, &maxValue,
                    &consumed) != 4)
        return result;
    const int channels = std::string(magic) == "P6" ? 3 : std::string(magic) == "P5" ? 1 : 0;
    const std::size_t count = std::size_t(result.width) * result.height;
    if (channels == 0 || maxValue != 255 || bytes.size() < consumed + 1 + count * channels) return result;
    const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + consumed + 1;
    for (std::size_t i = 0; i < count; ++i, data += channels)
        result.pixels.insert(result.pixels.end(), {data[0], data[channels / 2], data[channels - 1], 255});
    result.ok = true;
    return result;
}

// A test pattern: smooth gradients with a few hard edges, so that every codec has work.
inline std::vector<std::uint8_t> patternRgba(int width, int height, bool withAlpha) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool block = ((x / 5) + (y / 3)) % 3 == 0;
            pixels.push_back(std::uint8_t(x * 255 / (width > 1 ? width - 1 : 1)));
            pixels.push_back(std::uint8_t(block ? 0 : y * 255 / (height > 1 ? height - 1 : 1)));
            pixels.push_back(std::uint8_t((x * 7 + y * 13) % 256));
            pixels.push_back(std::uint8_t(withAlpha ? (x * 31 + y * 17) % 256 : 255));
        }
    }
    return pixels;
}

// Writes RGBA pixels as a PAM file (alpha kept) or as a PPM file.
inline std::string writeNetpbm(const TTempDir& dir, const std::string& name, int width, int height,
                               const std::vector<std::uint8_t>& rgba, bool withAlpha) {
    std::string bytes = withAlpha
                            ? "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
                                  "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
                            : "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        bytes.append(reinterpret_cast<const char*>(&rgba[i]), withAlpha ? 4 : 3);
    return dir.write(name, bytes);
}

// Compares two pictures pixel for pixel; alpha counts only when compareAlpha is set.
inline ::testing::AssertionResult samePixels(const TRgbaPicture& ours, const TRgbaPicture& theirs,
                                             bool compareAlpha) {
    if (!ours.ok || !theirs.ok) return ::testing::AssertionFailure() << "a decode failed";
    if (ours.width != theirs.width || ours.height != theirs.height)
        return ::testing::AssertionFailure() << "size " << ours.width << "x" << ours.height << " against "
                                             << theirs.width << "x" << theirs.height;
    for (int y = 0; y < ours.height; ++y) {
        for (int x = 0; x < ours.width; ++x) {
            const std::uint8_t* a = ours.at(x, y);
            const std::uint8_t* b = theirs.at(x, y);
            for (int c = 0; c < (compareAlpha ? 4 : 3); ++c)
                if (a[c] != b[c])
                    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") channel " << c
                                                         << ": " << int(a[c]) << " against " << int(b[c]);
        }
    }
    return ::testing::AssertionSuccess();
}
