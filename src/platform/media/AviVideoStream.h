#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/AviStreamInfo.h"
#include "platform/media/BitmapHeader.h"

// The first video stream of a movie file, read as Video for Windows reads an AVI stream:
// its timing, its format as a 40-byte bitmap header, and the frame at an index decoded into
// a bottom-up 24-bit BGR picture. Any container and codec that FFmpeg decodes from a plain
// file will do (opened as a TMediaFile). Frames are decoded forward; asking for an earlier
// frame starts again from the beginning. Used by one thread at a time.
class TAviVideoStream {
public:
    TAviVideoStream();
    ~TAviVideoStream();
    TAviVideoStream(const TAviVideoStream&) = delete;
    TAviVideoStream& operator=(const TAviVideoStream&) = delete;

    // graph_result codes: kOk; kFileNotFound; kUnknownFileType (no container recognised);
    // kCannotRender (no video stream, or none whose frames can be decoded and converted).
    int32_t open(const std::string& path);

    const TAviStreamInfo& info() const { return info_; }
    // The header of the frames getFrame gives.
    const TBitmapHeader& format() const { return format_; }
    // The frame at index (from 0), borrowed until the next call; null when there is no such
    // frame or it cannot be decoded.
    const TDibFrame* getFrame(int32_t index);
    // Whether the last getFrame ran past the file's last frame: no later frame will come,
    // whatever the length says.
    bool hasEnded() const;

private:
    struct TState;
    int32_t openFirstVideo();
    bool restart();
    bool decodeNext();
    void convertFrame();

    std::unique_ptr<TState> state_;
    TAviStreamInfo info_;
    TBitmapHeader format_;
};
