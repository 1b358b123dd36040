#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/Colour.h"
#include "graphics/codecs/ImageCodec.h"

class TCutWriter;

// PCX pictures, run-length encoded: palette pictures of one plane (the 256-colour palette at
// the end of the file) and true-colour pictures of three planes. Manufacturer, version,
// encoding and bits per pixel are not checked.
class TPcxCodec : public TImageCodec {
public:
    TPcxCodec();
    static TPcxCodec& instance();

    bool readHeader(TFile& file, int& width, int& height) override;
    // Decodes until the row passes the cutting rectangle or the data ends.
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;
    bool finishRead() override { return true; }

private:
    static constexpr int kHeaderSize = 128;

    bool readPalette(TFile& file);
    int headerWord(int offset) const;
    void decodePalette(TFile& file, TCutWriter& writer);
    void decodeTrueColour(TFile& file, TCutWriter& writer);

    std::array<TColour, 256> palette_{};
    bool paletteMode_ = false;
    std::array<std::uint8_t, kHeaderSize> header_{};
    int bytesPerLine_ = 0;
    std::vector<std::uint8_t> planes_;  // one scan line of a true-colour picture: red, green, blue
};
