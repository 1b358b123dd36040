#include "graphics/codecs/PcxCodec.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "files/File.h"
#include "graphics/Colour.h"
#include "graphics/codecs/CutWriter.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kPaletteBytes = 768;
constexpr std::uint8_t kPaletteMarker = 12;
constexpr std::uint8_t kRunFlags = 0xC0;

// One run of the encoding: count copies of value (a byte without both top bits is a run of 1).
struct TRun {
    int count = 0;
    std::uint8_t value = 0;
};

// False at the end of the data.
bool readRun(TFile& file, TRun& run) {
    std::uint8_t code = 0;
    file.ReadByte(code);
    if ((code & kRunFlags) == kRunFlags) {
        run.count = code & ~kRunFlags;
        file.ReadByte(run.value);
    } else {
        run.count = 1;
        run.value = code;
    }
    return !file.IsEOF();
}

// The decode of one PCX picture: its header, palette and scan-line planes.
class TPcxDecoder : public TPictureDecoder {
public:
    bool readHeader(TFile& file, int& width, int& height) override;
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;

private:
    static constexpr int kHeaderSize = 128;

    bool readPalette(TFile& file);
    int headerWord(int offset) const;
    bool decodePalette(TFile& file, TCutWriter& writer);
    bool decodeTrueColour(TFile& file, TCutWriter& writer);

    std::array<TColour, 256> palette_{};
    bool paletteMode_ = false;
    std::array<std::uint8_t, kHeaderSize> header_{};
    int bytesPerLine_ = 0;
    std::vector<std::uint8_t> planes_;  // one scan line of a true-colour picture: red, green, blue
};

int TPcxDecoder::headerWord(int offset) const {
    return header_[offset] | header_[offset + 1] << 8;
}

bool TPcxDecoder::readHeader(TFile& file, int& width, int& height) {
    if (file.ReadBlock(header_.data(), kHeaderSize) != kHeaderSize || file.IsEOF()) {
        logLine("TPcxCodec::readHeader: the file is too short");
        return false;
    }
    // The sizes are 16-bit arithmetic on the stored bounds.
    const std::int16_t pictureWidth = std::int16_t(headerWord(8) - headerWord(4) + 1);
    const std::int16_t pictureHeight = std::int16_t(headerWord(10) - headerWord(6) + 1);
    bytesPerLine_ = headerWord(66);
    if (pictureWidth <= 0 || pictureHeight <= 0 || bytesPerLine_ == 0) {
        logPrintf("TPcxCodec::readHeader: bad size %d x %d, %d bytes per line\n", pictureWidth, pictureHeight,
                  bytesPerLine_);
        return false;
    }
    const int planes = header_[65];
    if (planes != 1 && planes != 3) {
        logPrintf("TPcxCodec::readHeader: pictures of %d colour planes are not supported\n", planes);
        return false;
    }
    paletteMode_ = planes == 1;
    if (paletteMode_ && !readPalette(file)) {
        logLine("TPcxCodec::readHeader: the palette is missing");
        return false;
    }
    file.Seek(kHeaderSize, 0);
    width = pictureWidth;
    height = pictureHeight;
    return true;
}

// The palette follows the marker byte in the last 769 bytes of the file.
bool TPcxDecoder::readPalette(TFile& file) {
    if (file.GetSize() < kHeaderSize + kPaletteBytes + 1) return false;
    file.Seek(-(kPaletteBytes + 1), 2);
    std::uint8_t marker = 0;
    file.ReadByte(marker);
    if (marker != kPaletteMarker) return false;
    std::uint8_t rgb[kPaletteBytes] = {};
    file.ReadBlock(rgb, kPaletteBytes);
    for (int i = 0; i < 256; ++i) palette_[i] = makeColour(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return true;
}

bool TPcxDecoder::readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) {
    TCutWriter writer(buffer, description.getRect());
    const bool complete = paletteMode_ ? decodePalette(file, writer) : decodeTrueColour(file, writer);
    if (!complete) logLine("TPcxCodec::readPixels: the picture data ends early; what came before is kept");
    return true;
}

// Each value is a palette index; a run that reaches the end of a scan line ends there. True when
// every row of the cutting rectangle was decoded, false when the data ended first.
bool TPcxDecoder::decodePalette(TFile& file, TCutWriter& writer) {
    int row = 0;
    int column = 0;
    writer.selectRow(row);
    TRun run;
    while (!writer.isPastCut(row) && readRun(file, run)) {
        const TColour colour = palette_[run.value];
        for (int i = 0; i < run.count && column < bytesPerLine_; ++i)
            writer.put(column++, colourRed(colour), colourGreen(colour), colourBlue(colour));
        if (column == bytesPerLine_) {
            column = 0;
            writer.selectRow(++row);
        }
    }
    return writer.isPastCut(row);
}

// Values fill the red, green and blue planes of a scan line in turn (a run may go on into the
// next plane); a full line is written and the rest of its last run dropped. True when every row
// of the cutting rectangle was decoded, false when the data ended first.
bool TPcxDecoder::decodeTrueColour(TFile& file, TCutWriter& writer) {
    const int lineBytes = 3 * bytesPerLine_;
    planes_.assign(lineBytes, 0);
    const std::uint8_t* red = planes_.data();
    const std::uint8_t* green = red + bytesPerLine_;
    const std::uint8_t* blue = green + bytesPerLine_;
    int row = 0;
    int filled = 0;
    TRun run;
    while (!writer.isPastCut(row) && readRun(file, run)) {
        for (int i = 0; i < run.count && filled < lineBytes; ++i) planes_[filled++] = run.value;
        if (filled < lineBytes) continue;
        writer.selectRow(row++);
        for (int x = 0; x < bytesPerLine_; ++x) writer.put(x, red[x], green[x], blue[x]);
        filled = 0;
    }
    return writer.isPastCut(row);
}

}  // namespace

std::unique_ptr<TPictureDecoder> TPcxCodec::createDecoder() {
    return std::make_unique<TPcxDecoder>();
}
