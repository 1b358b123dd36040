#pragma once

#include <memory>
#include <string>

#include "graphics/codecs/PictureDecoder.h"

class TPixelBuffer;

// A picture file format: makes a decoder for each picture read and, for PNG, writes pictures.
// A codec keeps no decoding state; each decode lives in its own decoder.
class TImageCodec {
public:
    // Kind codes (there is no kind 2).
    static constexpr int kJpeg = 1;
    static constexpr int kPcx = 3;
    static constexpr int kPng = 4;
    static constexpr int kGif = 5;

    explicit TImageCodec(int kind) : kind_(kind) {}
    virtual ~TImageCodec() = default;
    TImageCodec(const TImageCodec&) = delete;
    TImageCodec& operator=(const TImageCodec&) = delete;

    // A new decoder for one picture of this format (owned by the caller).
    virtual std::unique_ptr<TPictureDecoder> createDecoder() = 0;
    // Writes the description's cutting rectangle of picture to a new file; only PNG writes,
    // every other codec answers false.
    virtual bool write(const std::string& fileName, const TPixelBuffer& picture,
                       const TSpriteDef& description, bool alpha);

    int getKind() const { return kind_; }

private:
    int kind_;
};
