/*
 * Feeds FFmpeg from a C file handle through read and seek callbacks. open checks the file, wraps
 * it in an I/O context, probes the container type and then opens the demuxer on it. After that
 * sendNextPacket moves packets from the demuxer to a decoder, one per call.
 */
#include "platform/media/MediaFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/media/GraphResult.h"

namespace {

constexpr int kIoBufferBytes = 32768;
// Demuxers that open further files or URLs named inside the file.
constexpr const char* kPlaylistDemuxers[] = {"hls", "concat", "dash", "image2"};

// FFmpeg expects an explicit end code, not a count of 0; a short read is passed on as it is.
int readFile(void* opaque, uint8_t* buffer, int size) {
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), static_cast<std::FILE*>(opaque));
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

int64_t seekFile(void* opaque, int64_t offset, int whence) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    // A size request must answer without moving the position. The force flag is removed below
    // because fseeko knows only the plain whence values.
    if (whence & AVSEEK_SIZE) {
        struct stat status;
        return ::fstat(fileno(file), &status) == 0 ? status.st_size : -1;
    }
    if (::fseeko(file, offset, whence & ~AVSEEK_FORCE) != 0) return -1;
    return ::ftello(file);
}

int refuseFurtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

bool isPlaylist(const AVInputFormat* input) {
    for (const char* name : kPlaylistDemuxers) {
        if (std::strcmp(input->name, name) == 0) return true;
    }
    return false;
}

std::FILE* openRegularFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    struct stat status;
    // fopen can succeed on a directory, so the opened handle itself is checked.
    if (file && (::fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

TMediaFile::~TMediaFile() {
    // The demuxer goes first, as it still refers to the I/O context, and the file last. The buffer
    // is freed through io_ because FFmpeg may have replaced the one allocated in open.
    avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    if (file_) std::fclose(file_);
}

int32_t TMediaFile::open(const std::string& path) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    file_ = openRegularFile(path);
    if (!file_) return graph_result::kFileNotFound;
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, file_, readFile, nullptr, seekFile);
    if (!io_) {
        av_free(buffer);
        return graph_result::kUnknownFileType;
    }
    const AVInputFormat* input = nullptr;
    // Probing separately lets a playlist be turned away before its demuxer runs.
    if (av_probe_input_buffer2(io_, &input, path.c_str(), nullptr, 0, 0) < 0 || !input || isPlaylist(input)) {
        return graph_result::kUnknownFileType;
    }
    format_ = avformat_alloc_context();
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->io_open = refuseFurtherFiles;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure FFmpeg frees the context and sets format_ to null, so the destructor does not
    // free it twice.
    const int opened = avformat_open_input(&format_, path.c_str(), input, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(format_, nullptr) < 0) return graph_result::kUnknownFileType;
    return graph_result::kOk;
}

bool TMediaFile::sendNextPacket(AVCodecContext* codec, AVPacket* packet, int stream) {
    if (av_read_frame(format_, packet) < 0) {
        // A null packet starts draining. Any read error counts as the end of the file too.
        avcodec_send_packet(codec, nullptr);
        return false;
    }
    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
    // Each packet read holds a reference to its data, so it is released whether or not it belonged
    // to the stream.
    av_packet_unref(packet);
    return true;
}
