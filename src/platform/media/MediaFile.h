#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct AVFormatContext;
struct AVIOContext;

// A plain file on disk opened for FFmpeg's demuxers, shared by the sound and movie decoders.
// Only the named file is ever opened: FFmpeg reads it through our own I/O, every further
// file or URL a demuxer asks for is refused, and the playlist demuxers are not accepted.
// FFmpeg's own log is silenced process-wide: damaged files are reported by our results.
class TMediaFile {
public:
    TMediaFile() = default;
    ~TMediaFile();
    TMediaFile(const TMediaFile&) = delete;
    TMediaFile& operator=(const TMediaFile&) = delete;

    // graph_result codes: kOk; kFileNotFound (no such regular file); kUnknownFileType (no
    // container recognised, or a playlist). The stream information is read after kOk.
    int32_t open(const std::string& path);
    // The opened container (borrowed); null before a successful open.
    AVFormatContext* format() const { return format_; }

private:
    std::FILE* file_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};
