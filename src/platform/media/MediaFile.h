#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVIOContext;
struct AVPacket;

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
    // Reads the next packet into packet and hands it to codec when it belongs to stream (a
    // damaged one is skipped: the decoder goes on with the next). At the end of the file it
    // tells codec to give out what it holds and answers false.
    bool sendNextPacket(AVCodecContext* codec, AVPacket* packet, int stream);

private:
    std::FILE* file_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};
