#include "graphics/codecs/PngCodec.h"

#include <algorithm>
#include <limits>
#include <new>

#include "base/Log.h"
#include "files/File.h"
#include "graphics/codecs/CutWriter.h"
#include "graphics/codecs/PngWriter.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kRowBatch = 10;

void ignoreWarning(png_structp, png_const_charp) {}

// libpng's input: the file reader, which stays inside an archive member.
void readFromFile(png_structp png, png_bytep data, std::size_t length) {
    TFile* file = static_cast<TFile*>(png_get_io_ptr(png));
    while (length > 0) {
        const std::int32_t part = std::int32_t(std::min<std::size_t>(length, 1 << 20));
        file->ReadBlock(data, part);
        if (file->IsEOF()) png_error(png, "unexpected end of file");
        data += part;
        length -= std::size_t(part);
    }
}

}  // namespace

TPngCodec::TPngCodec() : TImageCodec(kPng) {}

TPngCodec::~TPngCodec() {
    finishRead();
}

TPngCodec& TPngCodec::instance() {
    static TPngCodec codec;
    return codec;
}

void TPngCodec::onError(png_structp png, png_const_charp message) {
    const char* method = static_cast<const char*>(png_get_error_ptr(png));
    logPrintf("%s: %s\n", method ? method : "TPngCodec", message);
    png_longjmp(png, 1);
}

bool TPngCodec::readHeader(TFile& file, int& width, int& height) {
    finishRead();
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>("TPngCodec::readHeader"), onError,
                                  ignoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!info_) {
        logLine("TPngCodec::readHeader: cannot create the libpng structures");
        finishRead();
        return false;
    }
    file_ = &file;
    if (!readInfoGuarded()) {
        finishRead();
        return false;
    }
    width = width_;
    height = height_;
    return true;
}

bool TPngCodec::readInfoGuarded() {
    if (setjmp(png_jmpbuf(png_))) return false;
    readInfo();
    return true;
}

void TPngCodec::readInfo() {
    png_set_read_fn(png_, file_, readFromFile);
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
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    channels_ = png_get_channels(png_, info_);
    rowBytes_ = png_get_rowbytes(png_, info_);
    if ((channels_ != 1 && channels_ != 3 && channels_ != 4) || rowBytes_ < std::size_t(width_) * channels_)
        png_error(png_, "unsupported pixel layout");
}

// Every layout becomes 8-bit grey, RGB or RGBA.
void TPngCodec::requestTransforms() {
    if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png_);
        if (png_get_valid(png_, info_, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png_);
    }
    if (colorType_ == PNG_COLOR_TYPE_GRAY && bitDepth_ < 8) png_set_expand_gray_1_2_4_to_8(png_);
    if (colorType_ == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
    if (bitDepth_ == 16) png_set_scale_16(png_);
}

bool TPngCodec::readPixels(TFile&, TPixelBuffer& buffer, const TSpriteDef& description) {
    if (!png_) {
        logLine("TPngCodec::readPixels: no header was read");
        return false;
    }
    png_set_error_fn(png_, const_cast<char*>("TPngCodec::readPixels"), onError, ignoreWarning);
    TCutWriter writer(buffer, description.getRect());
    const bool decoded = allocateRows() && readRowsGuarded(writer, description.isAlphaTransparent());
    finishRead();
    return decoded;
}

// An interlaced picture is gathered whole, since each pass adds to the rows of the previous ones.
bool TPngCodec::allocateRows() {
    batchRows_ = interlaceType_ == PNG_INTERLACE_NONE ? std::min(kRowBatch, height_) : height_;
    const std::int64_t bytes = std::int64_t(batchRows_) * std::int64_t(rowBytes_);
    if (bytes <= std::numeric_limits<std::int32_t>::max())
        rowData_.reset(new (std::nothrow) std::uint8_t[std::size_t(std::max<std::int64_t>(bytes, 1))]());
    if (bytes > std::numeric_limits<std::int32_t>::max() || !rowData_) {
        logPrintf("TPngCodec::readPixels: no memory for %lld bytes of rows\n", (long long)bytes);
        return false;
    }
    rowPointers_.resize(std::size_t(batchRows_));
    for (int i = 0; i < batchRows_; ++i)
        rowPointers_[std::size_t(i)] = rowData_.get() + std::size_t(i) * rowBytes_;
    return true;
}

bool TPngCodec::readRowsGuarded(TCutWriter& writer, bool keepAlpha) {
    if (setjmp(png_jmpbuf(png_))) return false;
    readRows(writer, keepAlpha);
    return true;
}

void TPngCodec::readRows(TCutWriter& writer, bool keepAlpha) {
    for (int pass = 0; pass < passes_; ++pass) {
        for (int first = 0; first < height_; first += batchRows_) {
            const int count = std::min(batchRows_, height_ - first);
            png_read_rows(png_, rowPointers_.data(), nullptr, png_uint_32(count));
            if (pass < passes_ - 1) continue;
            for (int i = 0; i < count; ++i)
                emitRow(writer, first + i, rowPointers_[std::size_t(i)], keepAlpha);
        }
    }
    png_read_end(png_, nullptr);
}

void TPngCodec::emitRow(TCutWriter& writer, int y, const std::uint8_t* row, bool keepAlpha) const {
    if (channels_ > 1) return writer.putRow(y, row, width_, channels_, keepAlpha && channels_ == 4);
    writer.selectRow(y);
    for (int x = 0; x < width_; ++x) {
        const std::uint8_t level = row[x] ? 255 : 0;
        writer.put(x, level, level, level);
    }
}

bool TPngCodec::finishRead() {
    if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    png_ = nullptr;
    info_ = nullptr;
    file_ = nullptr;
    rowData_.reset();
    rowPointers_.clear();
    return true;
}

bool TPngCodec::write(const std::string& fileName, const TPixelBuffer& picture, const TSpriteDef& description,
                      bool alpha) {
    return TPngWriter(picture, description, alpha).write(fileName);
}
