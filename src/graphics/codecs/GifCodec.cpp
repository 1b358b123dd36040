#include "graphics/codecs/GifCodec.h"

#include <cstdint>
#include <cstring>

#include "base/Log.h"
#include "files/File.h"
#include "graphics/codecs/CutWriter.h"
#include "store/SpriteDef.h"

namespace {

constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr int kPasses = 4;
// Interlaced rows: pass p (1 to 4) starts at kPassStart[p - 1] and steps kPassStep[p - 1].
constexpr int kPassStart[kPasses] = {0, 4, 2, 1};
constexpr int kPassStep[kPasses] = {8, 8, 4, 2};
constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 4097;

std::uint8_t readByte(TFile& file) {
    std::uint8_t value = 0;
    file.ReadByte(value);
    return value;
}

int readWord(TFile& file) {
    const int low = readByte(file);
    return low | readByte(file) << 8;
}

// Skips data sub-blocks up to and including the empty one that ends them.
void skipSubBlocks(TFile& file) {
    for (;;) {
        const std::uint8_t length = readByte(file);
        if (length == 0 || file.IsEOF()) return;
        file.Seek(length, 1);
    }
}

// The decode of one GIF picture: header fields, the LZW state, the bit reader over the data
// sub-blocks and the output position.
class TGifDecoder : public TPictureDecoder {
public:
    explicit TGifDecoder(TGifCodec::TColourTable& colours) : colours_(colours) {}

    bool readHeader(TFile& file, int& width, int& height) override;
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;

private:
    void readColourTable(TFile& file, int flags);
    bool findImageDescriptor(TFile& file);
    void resetDecoder();
    int readCode(TFile& file);
    bool nextSubBlockByte(TFile& file, std::uint8_t& value);
    // How the pixel data ended: with the last row, before it, or at a code it cannot hold.
    enum class TEnd { kComplete, kDataEnded, kDamaged };

    TEnd decode(TFile& file, TCutWriter& writer);
    bool expandCode(int code);
    bool output(TCutWriter& writer, std::uint8_t index);
    bool nextRow(TCutWriter& writer);

    TGifCodec::TColourTable& colours_;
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

    // Decoder tables and the output position.
    std::array<std::uint8_t, kTableSize> stack_{};
    int stackTop_ = 0;
    std::array<std::uint8_t, kTableSize> suffix_{};
    std::array<int, kTableSize> prefix_{};
    int row_ = 0;
    int pass_ = 1;
    int column_ = 0;
};

bool TGifDecoder::readHeader(TFile& file, int& width, int& height) {
    std::uint8_t signature[6] = {};
    file.ReadBlock(signature, sizeof signature);
    if (std::memcmp(signature, "GIF", 3) != 0) {
        logLine("TGifCodec::readHeader: not a GIF file");
        return false;
    }
    file.Seek(4, 1);  // screen width and height
    const std::uint8_t screenFlags = readByte(file);
    file.Seek(2, 1);  // background colour and aspect ratio
    if (screenFlags & 0x80) readColourTable(file, screenFlags);
    if (!findImageDescriptor(file)) {
        logLine("TGifCodec::readHeader: no image in the file");
        return false;
    }
    file.Seek(4, 1);  // image left and top
    const int imageWidth = readWord(file);
    const int imageHeight = readWord(file);
    const std::uint8_t imageFlags = readByte(file);
    interlaced_ = (imageFlags & 0x40) != 0;
    if (imageFlags & 0x80) readColourTable(file, imageFlags);
    minCodeSize_ = readByte(file);
    if (file.IsEOF() || minCodeSize_ < 2 || minCodeSize_ > 9) {
        logPrintf("TGifCodec::readHeader: bad LZW code size %d\n", minCodeSize_);
        return false;
    }
    width = width_ = imageWidth;
    height = height_ = imageHeight;
    return true;
}

bool TGifDecoder::readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) {
    TCutWriter writer(buffer, description.getRect());
    resetDecoder();
    writer.selectRow(row_);
    const TEnd end = decode(file, writer);
    if (end == TEnd::kDataEnded)
        logLine("TGifCodec::readPixels: the picture data ends early; what came before is kept");
    if (end == TEnd::kDamaged)
        logLine("TGifCodec::readPixels: damaged picture data; what came before is kept");
    return true;
}

// A table of 2^((flags AND 7) + 1) entries replaces the first entries of the colour table.
void TGifDecoder::readColourTable(TFile& file, int flags) {
    const int count = 2 << (flags & 7);
    std::uint8_t rgb[3 * 256] = {};
    file.ReadBlock(rgb, 3 * count);
    for (int i = 0; i < count; ++i) colours_[i] = makeColour(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

// Reads up to the image separator, skipping extension blocks whole (their text or parameter
// bytes may look like a separator) and any other byte singly. False at the trailer or the end.
bool TGifDecoder::findImageDescriptor(TFile& file) {
    for (;;) {
        const std::uint8_t value = readByte(file);
        if (file.IsEOF() || value == kTrailer) return false;
        if (value == kImageSeparator) return true;
        if (value == kExtensionIntroducer) {
            readByte(file);  // extension label
            skipSubBlocks(file);
        }
    }
}

void TGifDecoder::resetDecoder() {
    codeSize_ = minCodeSize_ + 1;
    clearCode_ = 1 << minCodeSize_;
    endCode_ = clearCode_ + 1;
    firstFree_ = nextFree_ = clearCode_ + 2;
    codeLimit_ = 1 << codeSize_;
    previousCode_ = 0;
    firstChar_ = 0;
    bitsLeft_ = 0;
    blockLeft_ = 0;
    dataEnded_ = false;
    stackTop_ = 0;
    row_ = 0;
    pass_ = 1;
    column_ = 0;
}

// The next byte of the data sub-blocks; false at the empty block or the end of the file.
bool TGifDecoder::nextSubBlockByte(TFile& file, std::uint8_t& value) {
    if (blockLeft_ == 0) {
        if (dataEnded_) return false;
        const std::uint8_t length = readByte(file);
        int stored = file.IsEOF() ? 0 : file.ReadBlock(block_.data(), length);
        if (file.IsEOF()) --stored;  // the read that met the end stored a 0 that is not data
        if (stored <= 0) {
            dataEnded_ = true;
            return false;
        }
        blockLeft_ = stored;
        blockPos_ = 0;
    }
    value = block_[blockPos_++];
    --blockLeft_;
    return true;
}

// The next code of codeSize_ bits, least significant bit first; -1 at the end of the data.
int TGifDecoder::readCode(TFile& file) {
    if (bitsLeft_ == 0) {
        if (!nextSubBlockByte(file, currentByte_)) return -1;
        bitsLeft_ = 8;
    }
    int code = currentByte_ >> (8 - bitsLeft_);
    while (codeSize_ > bitsLeft_) {
        if (!nextSubBlockByte(file, currentByte_)) return -1;
        code |= currentByte_ << bitsLeft_;
        bitsLeft_ += 8;
    }
    bitsLeft_ -= codeSize_;
    return code & ((1 << codeSize_) - 1);
}

// The first code of the data and the first after each clear code start the table: a root
// code, output as it is, that adds no entry (a code the table cannot hold yet counts as 0).
TGifDecoder::TEnd TGifDecoder::decode(TFile& file, TCutWriter& writer) {
    bool starting = true;
    for (;;) {
        int code = readCode(file);
        if (code < 0 || code == endCode_) return TEnd::kDataEnded;
        if (code == clearCode_) {
            codeSize_ = minCodeSize_ + 1;
            nextFree_ = firstFree_;
            codeLimit_ = 1 << codeSize_;
            starting = true;
            continue;
        }
        if (starting) {
            if (code >= nextFree_) code = 0;
            previousCode_ = code;
            firstChar_ = std::uint8_t(code);
            starting = false;
            if (!output(writer, firstChar_)) return TEnd::kComplete;
            continue;
        }
        if (!expandCode(code)) return TEnd::kDamaged;
        while (stackTop_ > 0)
            if (!output(writer, stack_[--stackTop_])) return TEnd::kComplete;
    }
}

// Pushes the string of code onto the stack (last character first) and adds the table entry
// it implies. False for a code the table does not hold yet (damaged data).
bool TGifDecoder::expandCode(int code) {
    if (code > nextFree_) return false;
    const int current = code;
    if (code == nextFree_) {
        stack_[stackTop_++] = firstChar_;
        code = previousCode_;
    }
    while (code >= firstFree_) {
        if (stackTop_ >= kTableSize - 1) return false;
        stack_[stackTop_++] = suffix_[code];
        code = prefix_[code];
    }
    stack_[stackTop_++] = std::uint8_t(code);
    if (nextFree_ < codeLimit_) {
        suffix_[nextFree_] = firstChar_ = std::uint8_t(code);
        prefix_[nextFree_] = previousCode_;
        ++nextFree_;
        previousCode_ = current;
    }
    if (nextFree_ >= codeLimit_ && codeSize_ < kMaxCodeBits) {
        codeLimit_ <<= 1;
        ++codeSize_;
    }
    return true;
}

// Writes one pixel at the current position; false once the picture is complete.
bool TGifDecoder::output(TCutWriter& writer, std::uint8_t index) {
    const TColour colour = colours_[index];
    writer.put(column_, colourRed(colour), colourGreen(colour), colourBlue(colour));
    if (++column_ < width_) return true;
    column_ = 0;
    return nextRow(writer);
}

bool TGifDecoder::nextRow(TCutWriter& writer) {
    if (!interlaced_) {
        ++row_;
    } else {
        row_ += kPassStep[pass_ - 1];
        while (row_ >= height_ && pass_ < kPasses) row_ = kPassStart[pass_++];
    }
    if (row_ >= height_) return false;
    writer.selectRow(row_);
    return true;
}

}  // namespace

std::unique_ptr<TPictureDecoder> TGifCodec::createDecoder() {
    return std::make_unique<TGifDecoder>(colours_);
}
