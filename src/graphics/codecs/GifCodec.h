#pragma once

#include <array>
#include <cstdint>

#include "graphics/Colour.h"
#include "graphics/codecs/ImageCodec.h"

class TCutWriter;

// GIF pictures: the first image of the file, decoded by our own LZW decoder with codes of up
// to 12 bits. The colour table is kept from one picture to the next, so a file without a table
// takes the colours of the previous one (black at first). Transparency comes from the sprite's
// transparent point, never from the file.
class TGifCodec : public TImageCodec {
public:
    TGifCodec();
    static TGifCodec& instance();

    bool readHeader(TFile& file, int& width, int& height) override;
    // Decodes until the end code, the last row or the end of the data; damaged data keeps what
    // was decoded before it.
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;
    bool finishRead() override { return true; }

private:
    static constexpr int kMaxCodeBits = 12;
    static constexpr int kTableSize = 4097;

    void readColourTable(TFile& file, int flags);
    bool findImageDescriptor(TFile& file);
    void resetDecoder();
    int readCode(TFile& file);
    bool nextSubBlockByte(TFile& file, std::uint8_t& value);
    void decode(TFile& file, TCutWriter& writer);
    bool expandCode(int code);
    bool output(TCutWriter& writer, std::uint8_t index);
    bool nextRow(TCutWriter& writer);

    std::array<TColour, 256> colours_{};
    bool interlaced_ = false;
    int width_ = 0;
    int height_ = 0;
    int minCodeSize_ = 0;

    int codeSize_ = 0;
    int clearCode_ = 0;
    int endCode_ = 0;
    int firstFree_ = 0;
    int nextFree_ = 0;
    int codeLimit_ = 0;
    int previousCode_ = 0;
    std::uint8_t firstChar_ = 0;

    // Bit reader over the data sub-blocks.
    std::uint8_t currentByte_ = 0;
    int bitsLeft_ = 0;
    int blockLeft_ = 0;
    std::array<std::uint8_t, 255> block_{};
    int blockPos_ = 0;
    bool dataEnded_ = false;
    std::array<int, kMaxCodeBits + 1> masks_{};

    // Decoder tables and the output position.
    std::array<std::uint8_t, kTableSize> stack_{};
    int stackTop_ = 0;
    std::array<std::uint8_t, kTableSize> suffix_{};
    std::array<int, kTableSize> prefix_{};
    int row_ = 0;
    int pass_ = 1;
    int column_ = 0;
};
