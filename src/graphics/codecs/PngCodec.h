#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/codecs/ImageCodec.h"

class TCutWriter;

// PNG pictures through libpng, read from the file reader (so also from inside an archive
// member), and the writing of PNG files. Palette pictures become RGB (RGBA with a
// transparency chunk); greyscale becomes black (level 0) and white (every other level).
class TPngCodec : public TImageCodec {
public:
    TPngCodec();
    ~TPngCodec() override;
    static TPngCodec& instance();

    // Keeps the libpng structures for readPixels.
    bool readHeader(TFile& file, int& width, int& height) override;
    // Alpha is kept only for the alpha-channel transparent mode; ends the decode either way.
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;
    bool finishRead() override;
    // A palette PNG for fewer than 256 distinct colours without the alpha flag, else RGB
    // (RGBA with the alpha flag, taken from the fourth byte of 4-byte pictures).
    bool write(const std::string& fileName, const TPixelBuffer& picture, const TSpriteDef& description,
               bool alpha) override;

    // The colour type stored in the file of the last header (6: RGB with alpha).
    int getColorType() const { return colorType_; }

    // libpng reports errors here: logs them under the method name given to libpng as its error
    // pointer and leaves the step.
    static void onError(png_structp png, png_const_charp message);

private:
    bool readInfoGuarded();
    void readInfo();
    void requestTransforms();
    bool allocateRows();
    bool readRowsGuarded(TCutWriter& writer, bool keepAlpha);
    void readRows(TCutWriter& writer, bool keepAlpha);
    void emitRow(TCutWriter& writer, int y, const std::uint8_t* row, bool keepAlpha) const;

    TFile* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int bitDepth_ = 0;
    int colorType_ = 0;
    int interlaceType_ = 0;
    int width_ = 0;
    int height_ = 0;
    int passes_ = 1;
    int channels_ = 0;  // bytes per pixel after the transforms: 1 (grey), 3 or 4
    std::size_t rowBytes_ = 0;
    int batchRows_ = 0;  // rows read per call: a batch, or all rows of an interlaced picture
    std::unique_ptr<std::uint8_t[]> rowData_;
    std::vector<png_bytep> rowPointers_;
};
