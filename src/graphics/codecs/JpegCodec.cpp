#include "graphics/codecs/JpegCodec.h"

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "base/Log.h"
#include "files/DiskName.h"
#include "files/File.h"
#include "files/FilePath.h"
#include "graphics/codecs/CutWriter.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kScanlineBatch = 10;
// More scans than any encoder writes. Decoders accept a scan repeated, and each one costs a pass
// over the whole picture, so a small crafted file could otherwise keep a decode busy for minutes.
constexpr int kMaxScans = 500;

// libjpeg's error and progress managers with a way back out of a failed decode.
struct TJpegError {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    const char* method;
};

void logMessage(j_common_ptr info, const char* kind) {
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    logPrintf("%s: %s%s\n", reinterpret_cast<TJpegError*>(info->err)->method, kind, text);
}

[[noreturn]] void onError(j_common_ptr info) {
    logMessage(info, "");
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}

void onWarning(j_common_ptr info) {
    logMessage(info, "warning: ");
}

void checkScanCount(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxScans) return;
    TJpegError* error = reinterpret_cast<TJpegError*>(info->err);
    logPrintf("%s: more than %d scans\n", error->method, kMaxScans);
    std::longjmp(error->jump, 1);
}

void setErrorManager(jpeg_decompress_struct& info, TJpegError& error, const char* method) {
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.output_message = onWarning;
    error.method = method;
}

// Both steps of a decode read the header first; CMYK and YCCK pictures are refused.
void startDecode(jpeg_decompress_struct& info, std::FILE* file) {
    jpeg_create_decompress(&info);
    TJpegError* error = reinterpret_cast<TJpegError*>(info.err);
    error->progress.progress_monitor = checkScanCount;
    info.progress = &error->progress;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
    info.out_color_space = JCS_RGB;
}

// Reads the header of file and runs step on the decompressor; false, with a log line under
// method, when libjpeg reports an error in either.
template <typename Step>
bool runDecompressor(std::FILE* file, const char* method, Step step) {
    jpeg_decompress_struct info{};
    TJpegError error;
    setErrorManager(info, error, method);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    startDecode(info, file);
    step(info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool readSize(std::FILE* file, int& width, int& height) {
    return runDecompressor(file, "TJpegCodec::readHeader", [&](const jpeg_decompress_struct& info) {
        width = int(info.image_width);
        height = int(info.image_height);
    });
}

void writeScanlines(const jpeg_decompress_struct& info, JSAMPARRAY rows, int first, int count,
                    TCutWriter& writer) {
    for (int i = 0; i < count; ++i) writer.putRow(first + i, rows[i], int(info.output_width), 3, false);
}

void readScanlines(jpeg_decompress_struct& info, TCutWriter& writer) {
    jpeg_start_decompress(&info);
    JSAMPARRAY rows =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                  info.output_width * JDIMENSION(info.output_components), kScanlineBatch);
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int count = int(jpeg_read_scanlines(&info, rows, kScanlineBatch));
        if (count == 0) ERREXIT(&info, JERR_INPUT_EOF);
        writeScanlines(info, rows, first, count, writer);
    }
    jpeg_finish_decompress(&info);
}

bool decodePixels(std::FILE* file, TCutWriter& writer) {
    return runDecompressor(file, "TJpegCodec::readPixels",
                           [&](jpeg_decompress_struct& info) { readScanlines(info, writer); });
}

// The decode of one JPEG picture; libjpeg's state lives only inside each step.
class TJpegDecoder : public TPictureDecoder {
public:
    bool readHeader(TFile& file, int& width, int& height) override;
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;
};

// Closes the reader and opens its file by name (letter case aside, as on the game's system).
std::FILE* openReaderFile(TFile& file, TFilePath& path) {
    file.GetFileName(path);
    file.Close();
    return openDiskFileForReading(path.getFullName());
}

bool TJpegDecoder::readHeader(TFile& file, int& width, int& height) {
    TFilePath path;
    std::FILE* input = openReaderFile(file, path);
    if (!input) {
        const TFilePath exported = TFile::ExportFile(path);
        if (!exported.isEmpty()) {
            input = openDiskFileForReading(exported.getFullName());
            file.SetFileName(exported);
        }
    }
    if (!input) {
        logPrintf("TJpegCodec::readHeader: cannot open %s\n", path.getFullName().c_str());
        return false;
    }
    const bool read = readSize(input, width, height);
    std::fclose(input);
    return read;
}

bool TJpegDecoder::readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) {
    TFilePath path;
    std::FILE* input = openReaderFile(file, path);
    if (!input) {
        logPrintf("TJpegCodec::readPixels: cannot open %s\n", path.getFullName().c_str());
        return false;
    }
    TCutWriter writer(buffer, description.getRect());
    const bool decoded = decodePixels(input, writer);
    std::fclose(input);
    return decoded;
}

}  // namespace

std::unique_ptr<TPictureDecoder> TJpegCodec::createDecoder() {
    return std::make_unique<TJpegDecoder>();
}
