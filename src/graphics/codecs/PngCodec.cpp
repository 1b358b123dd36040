/*
 * Decodes PNG pictures through libpng and hands the writing of them to TPngWriter. A decoder lives
 * across two calls: readHeader creates libpng's structures, requests the conversions and learns
 * the resulting row layout; readPixels sizes its row storage from that layout, passes finished
 * rows to a TCutWriter and releases everything. libpng leaves a failed read by longjmp, so the
 * reading sits in readInfo and readRows, each run by a guarded method that holds the setjmp and
 * turns the jump into false. The file given to readHeader must outlive readPixels, which reads
 * through it again.
 */
#include "graphics/codecs/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "base/Log.h"
#include "files/File.h"
#include "graphics/codecs/CutWriter.h"
#include "graphics/codecs/PngMessages.h"
#include "graphics/codecs/PngWriter.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kRowBatch = 10;

// libpng's input: the file reader, which stays inside an archive member.
void readFromFile(png_structp png, png_bytep data, std::size_t length) {
    TFile* file = static_cast<TFile*>(png_get_io_ptr(png));
    while (length > 0) {
        // Parts of at most 1 MiB keep the cast to 32 bits in range: 2.5 MiB is read as 1, 1 and
        // 0.5 MiB.
        const std::int32_t part = std::int32_t(std::min<std::size_t>(length, 1 << 20));
        file->ReadBlock(data, part);
        // png_error does not return; control goes to the setjmp of the guarded method now running.
        if (file->IsEOF()) png_error(png, "unexpected end of file");
        data += part;
        length -= std::size_t(part);
    }
}

// The decode of one PNG picture: libpng's structures from the header to the last row, and the
// rows read in batches.
class TPngDecoder : public TPictureDecoder {
public:
    ~TPngDecoder() override { release(); }

    // Keeps the libpng structures for readPixels.
    bool readHeader(TFile& file, int& width, int& height) override;
    // Alpha is kept only for the alpha-channel transparent mode; ends the decode either way.
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;
    // Tests the type stored in the file, not channels_: a palette picture with transparency
    // decodes to four channels and still answers false.
    bool hasAlphaChannel() const override { return colorType_ == PNG_COLOR_TYPE_RGB_ALPHA; }

private:
    bool readInfoGuarded(TFile& file);
    void readInfo(TFile& file);
    void requestTransforms();
    bool allocateRows();
    bool readRowsGuarded(TCutWriter& writer, bool keepAlpha);
    void readRows(TCutWriter& writer, bool keepAlpha);
    void emitRow(TCutWriter& writer, int y, const std::uint8_t* row, bool keepAlpha) const;
    void release();

    // Both are set between a successful readHeader and the end of readPixels, and null otherwise;
    // readPixels takes a null png_ as a missing header.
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
    std::vector<std::uint8_t> rowData_;
    std::vector<png_bytep> rowPointers_;
};

bool TPngDecoder::readHeader(TFile& file, int& width, int& height) {
    release();
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>("TPngCodec::readHeader"),
                                  onPngError, ignorePngWarning);
    if (png_) info_ = png_create_info_struct(png_);
    // Covers both failures, since release() left info_ null and it is only created once png_
    // exists.
    if (!info_) {
        logLine("TPngCodec::readHeader: cannot create the libpng structures");
        release();
        return false;
    }
    if (!readInfoGuarded(file)) {
        release();
        return false;
    }
    width = width_;
    height = height_;
    return true;
}

bool TPngDecoder::readInfoGuarded(TFile& file) {
    // The jump lands in this frame, so it must still be active while readInfo runs.
    if (setjmp(png_jmpbuf(png_))) return false;
    readInfo(file);
    return true;
}

void TPngDecoder::readInfo(TFile& file) {
    png_set_read_fn(png_, &file, readFromFile);
    // Only the header, palette, transparency and image chunks matter. libpng would allocate and
    // clear the length any other chunk claims (up to 2 GiB) before finding the data missing.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png_, info_);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_get_IHDR(png_, info_, &width, &height, &bitDepth_, &colorType_, &interlaceType_, nullptr, nullptr);
    width_ = int(width);
    height_ = int(height);
    requestTransforms();
    // Gives 7 passes for an interlaced picture and 1 otherwise; it has to be called before
    // png_read_update_info.
    passes_ = png_set_interlace_handling(png_);
    // Applies the requested transforms to info_, so the channel count and row size read below
    // describe the converted rows, not those in the file.
    png_read_update_info(png_, info_);
    channels_ = png_get_channels(png_, info_);
    rowBytes_ = png_get_rowbytes(png_, info_);
    // emitRow relies on this: it reads width_ * channels_ bytes from each row.
    if ((channels_ != 1 && channels_ != 3 && channels_ != 4) || rowBytes_ < std::size_t(width_) * channels_)
        png_error(png_, "unsupported pixel layout");
}

// Every layout becomes 8-bit grey, RGB or RGBA.
void TPngDecoder::requestTransforms() {
    if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png_);
        if (png_get_valid(png_, info_, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png_);
    }
    if (colorType_ == PNG_COLOR_TYPE_GRAY && bitDepth_ < 8) png_set_expand_gray_1_2_4_to_8(png_);
    // Grey with alpha would have two channels, which readInfo refuses; this makes it RGBA.
    if (colorType_ == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
    if (bitDepth_ == 16) png_set_scale_16(png_);
}

bool TPngDecoder::readPixels(TFile&, TPixelBuffer& buffer, const TSpriteDef& description) {
    if (!png_) {
        logLine("TPngCodec::readPixels: no header was read");
        return false;
    }
    // Errors from here on reach the handler with this method's name instead of readHeader's.
    png_set_error_fn(png_, const_cast<char*>("TPngCodec::readPixels"), onPngError, ignorePngWarning);
    TCutWriter writer(buffer, description.getRect());
    const bool decoded = allocateRows() && readRowsGuarded(writer, description.isAlphaTransparent());
    release();
    return decoded;
}

// An interlaced picture is gathered whole, since each pass adds to the rows of the previous ones.
bool TPngDecoder::allocateRows() {
    // A plain picture of 25 rows is read as 10, 10 and 5; an interlaced one as 25 at once, in
    // every pass.
    batchRows_ = interlaceType_ == PNG_INTERLACE_NONE ? std::min(kRowBatch, height_) : height_;
    // Multiplied in 64 bits so that the limit below sees the true size: 30000 x 30000 interlaced
    // RGBA needs 3,600,000,000 bytes and is refused.
    const std::int64_t bytes = std::int64_t(batchRows_) * std::int64_t(rowBytes_);
    bool allocated = bytes <= std::numeric_limits<std::int32_t>::max();
    try {
        if (allocated) rowData_.assign(std::size_t(std::max<std::int64_t>(bytes, 1)), 0);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) {
        logPrintf("TPngCodec::readPixels: no memory for %lld bytes of rows\n", (long long)bytes);
        return false;
    }
    rowPointers_.resize(std::size_t(batchRows_));
    for (int i = 0; i < batchRows_; ++i)
        rowPointers_[std::size_t(i)] = rowData_.data() + std::size_t(i) * rowBytes_;
    return true;
}

bool TPngDecoder::readRowsGuarded(TCutWriter& writer, bool keepAlpha) {
    // Set again because the frame that readInfoGuarded saved has returned, and jumping into it
    // would be undefined.
    if (setjmp(png_jmpbuf(png_))) return false;
    readRows(writer, keepAlpha);
    return true;
}

void TPngDecoder::readRows(TCutWriter& writer, bool keepAlpha) {
    for (int pass = 0; pass < passes_; ++pass) {
        for (int first = 0; first < height_; first += batchRows_) {
            const int count = std::min(batchRows_, height_ - first);
            png_read_rows(png_, rowPointers_.data(), nullptr, png_uint_32(count));
            // Earlier passes only fill in part of the pixels; rows are complete, and handed on, in
            // the last one.
            if (pass < passes_ - 1) continue;
            for (int i = 0; i < count; ++i)
                emitRow(writer, first + i, rowPointers_[std::size_t(i)], keepAlpha);
        }
    }
    // Reads the chunks after the image data; an error here still fails the decode, although every
    // row has already gone to the writer.
    png_read_end(png_, nullptr);
}

void TPngDecoder::emitRow(TCutWriter& writer, int y, const std::uint8_t* row, bool keepAlpha) const {
    // Alpha can be kept only where a fourth byte exists, so RGB rows pass false whatever the
    // caller asked.
    if (channels_ > 1) return writer.putRow(y, row, width_, channels_, keepAlpha && channels_ == 4);
    writer.selectRow(y);
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t level = row[x] ? 255 : 0;
        writer.put(x, level, level, level);
    }
}

// May be called repeatedly, as the pointers are nulled. Assigning a new vector gives the row
// memory back, where clear() would keep its capacity.
void TPngDecoder::release() {
    if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    png_ = nullptr;
    info_ = nullptr;
    rowData_ = std::vector<std::uint8_t>();
    rowPointers_.clear();
}

}  // namespace

std::unique_ptr<TPictureDecoder> TPngCodec::createDecoder() {
    return std::make_unique<TPngDecoder>();
}

bool TPngCodec::write(const std::string& fileName, const TPixelBuffer& picture, const TSpriteDef& description,
                      bool alpha) {
    return TPngWriter(picture, description, alpha).write(fileName);
}
