/*
 * Turns compressed video packets into bottom-up BGR pictures, found by frame index. open picks a
 * stream, sets up its decoder and fills in timing and header; getFrame then decodes forward,
 * feeding packets whenever the decoder runs dry, and converts just the frame asked for. The count
 * of decoded frames is the position in the stream: going back means seeking to the start and
 * counting from zero again. The last converted picture is kept and given again when its index is
 * repeated.
 */
#include "platform/media/AviVideoStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <climits>

#include "platform/media/GraphResult.h"
#include "platform/media/MediaFile.h"

namespace {

// Larger frames are refused: a damaged header must not make us allocate gigabytes.
constexpr int kMaxSide = 4096;

// Keeps the later cast to 32 bits from wrapping a huge frame count into a negative length.
int64_t clampLength(int64_t frames) {
    return frames < 0 ? 0 : frames > INT32_MAX ? INT32_MAX : frames;
}

}  // namespace

struct TAviVideoStream::TState {
    TMediaFile file;
    AVFormatContext* format = nullptr;  // the file's, borrowed
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    int32_t decoded = 0;  // frames decoded since the start: the index of the next one
    bool draining = false;
    bool ended = false;  // the last getFrame found the decoder had given out every frame
    TDibFrame picture;
    int32_t pictureIndex = -1;

    // This body runs before the members are destroyed, so the codec is freed while file still
    // holds the container open.
    ~TState() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
    }

    // The end of the file sets draining, after which no more packets are read; restart clears it.
    void feedPacket() {
        if (!draining && !file.sendNextPacket(codec, packet, stream)) draining = true;
    }
};

TAviVideoStream::TAviVideoStream() = default;
TAviVideoStream::~TAviVideoStream() = default;

// A failed open drops the state again, so getFrame then answers null and hasEnded false.
int32_t TAviVideoStream::open(const std::string& path) {
    state_ = std::make_unique<TState>();
    info_ = TAviStreamInfo();
    format_ = TBitmapHeader();
    int32_t result = state_->file.open(path);
    state_->format = state_->file.format();
    if (result == graph_result::kOk) result = openFirstVideo();
    if (result != graph_result::kOk) state_.reset();
    return result;
}

// Takes the first video stream that has a decoder, passing over attached pictures such as cover
// art. Later failures are final: no other stream is tried.
int32_t TAviVideoStream::openFirstVideo() {
    TState& s = *state_;
    const AVCodec* decoder = nullptr;
    for (unsigned i = 0; i < s.format->nb_streams && s.stream < 0; ++i) {
        const AVStream* stream = s.format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
        decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        if (decoder) s.stream = static_cast<int>(i);
    }
    if (s.stream < 0) return graph_result::kCannotRender;
    const AVStream* stream = s.format->streams[s.stream];
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, stream->codecpar) < 0)
        return graph_result::kCannotRender;
    // One thread: frames come in order on the caller's thread, and nothing runs behind it.
    s.codec->thread_count = 1;
    if (avcodec_open2(s.codec, decoder, nullptr) < 0) return graph_result::kCannotRender;
    const int width = stream->codecpar->width;
    const int height = stream->codecpar->height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return graph_result::kCannotRender;

    AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0
                          ? stream->avg_frame_rate
                          : stream->r_frame_rate;
    // With no usable rate, 0/1 is stored, and both estimates from a duration below are skipped,
    // because they would divide by the rate.
    if (rate.num <= 0 || rate.den <= 0) rate = AVRational{0, 1};
    info_.rate = static_cast<uint32_t>(rate.num);
    info_.scale = static_cast<uint32_t>(rate.den);
    if (stream->nb_frames > 0) {
        info_.length = static_cast<int32_t>(clampLength(stream->nb_frames));
    } else if (rate.num > 0 && stream->duration != AV_NOPTS_VALUE) {
        // Converts the duration into units of one frame: 10000 ticks of 1/1000 second at 25 frames
        // a second give 250.
        info_.length = static_cast<int32_t>(
            clampLength(av_rescale_q(stream->duration, stream->time_base, av_inv_q(rate))));
    } else if (rate.num > 0 && s.format->duration != AV_NOPTS_VALUE) {
        info_.length = static_cast<int32_t>(
            clampLength(av_rescale_q(s.format->duration, AV_TIME_BASE_Q, av_inv_q(rate))));
    }
    format_.width = width;
    format_.height = height;
    // Rows are padded: a width of 5 needs 15 bytes, stored as 16, so 4 rows take 64.
    format_.sizeImage = static_cast<uint32_t>(dibRowBytes(width) * height);
    s.picture.header = format_;
    s.picture.bits.assign(format_.sizeImage, 0);
    return graph_result::kOk;
}

bool TAviVideoStream::restart() {
    TState& s = *state_;
    const AVStream* stream = s.format->streams[s.stream];
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // The backward flag allows landing on a key frame at or before the start, from which decoding
    // can begin.
    if (av_seek_frame(s.format, s.stream, start, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Discards frames held from the old position, and lets a decoder that was already drained take
    // packets again.
    avcodec_flush_buffers(s.codec);
    s.decoded = 0;
    s.draining = false;
    return true;
}

bool TAviVideoStream::decodeNext() {
    TState& s = *state_;
    for (;;) {
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0) {
            ++s.decoded;
            return true;
        }
        // EAGAIN just asks for more input, and another error before the end of the file is passed
        // over by feeding the next packet. While draining there is nothing left to feed, so such
        // an error ends the stream.
        if (received == AVERROR_EOF || (received != AVERROR(EAGAIN) && s.draining)) {
            s.ended = true;
            return false;
        }
        s.feedPacket();
    }
}

// Converts the decoded frame into the picture, bottom row first; a damaged frame of another
// size is scaled to the stream's.
void TAviVideoStream::convertFrame() {
    TState& s = *state_;
    const AVFrame& frame = *s.frame;
    s.scaler = sws_getCachedContext(s.scaler, frame.width, frame.height,
                                    static_cast<AVPixelFormat>(frame.format), format_.width, format_.height,
                                    AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) return;
    const int stride = dibRowBytes(format_.width);
    // The scaler writes top to bottom, so it starts at the last row and steps back: with stride 16
    // and height 4 it writes at 48, 32, 16 and 0.
    uint8_t* bottomRow = s.picture.bits.data() + static_cast<size_t>(stride) * (format_.height - 1);
    uint8_t* target[4] = {bottomRow, nullptr, nullptr, nullptr};
    const int targetStride[4] = {-stride, 0, 0, 0};
    sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, target, targetStride);
}

bool TAviVideoStream::hasEnded() const {
    return state_ && state_->ended;
}

const TDibFrame* TAviVideoStream::getFrame(int32_t index) {
    if (!state_ || index < 0) return nullptr;
    TState& s = *state_;
    s.ended = false;
    if (index == s.pictureIndex) return &s.picture;
    // After frame 5, decoded is 6. Asking for 7 decodes 6 and 7 and converts only 7; asking for 3
    // restarts and decodes 0 to 3.
    if (index < s.decoded && !restart()) return nullptr;
    while (s.decoded <= index) {
        if (!decodeNext()) return nullptr;
    }
    if (s.frame->width <= 0 || s.frame->height <= 0) return nullptr;
    convertFrame();
    if (!s.scaler) return nullptr;
    s.pictureIndex = index;
    return &s.picture;
}
