#include "platform/media/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "base/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/media/GraphResult.h"
#include "platform/media/MediaFile.h"

namespace {

// A mono stream plays at full level on both channels (the resampler's own choice is 3 dB
// down on each): one row of the matrix per output channel, one column per input channel.
constexpr double kMonoToStereo[2] = {1.0, 1.0};
// Packets read per decode call before it gives the caller a turn.
constexpr int kPacketsPerCall = 64;
// Sample rates outside these are damaged headers: the resampler's filters for them take
// seconds to build.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;

}  // namespace

struct TAudioDecoder::TState {
    TMediaFile file;
    AVFormatContext* format = nullptr;  // the file's, borrowed
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;
    // What the resampler was set up for; a frame of another layout sets it up anew.
    int inputChannels = 0;
    int inputRate = 0;
    int inputFormat = -1;
    bool draining = false;  // the end of the file was reached; the decoder gives what it holds
    bool ended = false;

    ~TState() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
    }

    void feedPacket();
    bool setupResampler(const AVChannelLayout& layout, int rate, int sampleFormat);
    bool fitsResampler(const AVFrame& decoded) const {
        return resampler && decoded.ch_layout.nb_channels == inputChannels && decoded.sample_rate == inputRate &&
               decoded.format == inputFormat;
    }
    void appendFrame(std::vector<int16_t>& out, const uint8_t** input, int inputSamples);
};

TAudioDecoder::TAudioDecoder() = default;
TAudioDecoder::~TAudioDecoder() = default;

bool TAudioDecoder::isOpen() const {
    return state_ && state_->resampler;
}

int32_t TAudioDecoder::open(const std::string& path) {
    state_ = std::make_unique<TState>();
    int32_t result = state_->file.open(path);
    state_->format = state_->file.format();
    if (result == graph_result::kOk) result = openBestAudio();
    if (!isOpen()) state_.reset();
    return result;
}

int32_t TAudioDecoder::openBestAudio() {
    TState& s = *state_;
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) return graph_result::kCannotRender;
    const AVCodecParameters* parameters = s.format->streams[s.stream]->codecpar;
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, parameters) < 0 ||
        avcodec_open2(s.codec, decoder, nullptr) < 0 || s.codec->sample_rate <= 0) {
        return graph_result::kCannotRender;
    }
    if (!s.setupResampler(s.codec->ch_layout, s.codec->sample_rate, s.codec->sample_fmt)) {
        return graph_result::kCannotRender;
    }
    for (unsigned i = 0; i < s.format->nb_streams; ++i) {
        const AVCodecParameters* other = s.format->streams[i]->codecpar;
        if (other->codec_type == AVMEDIA_TYPE_AUDIO && !avcodec_find_decoder(other->codec_id)) {
            return graph_result::kPartialRender;
        }
    }
    return graph_result::kOk;
}

// Converts from the given input to 16-bit stereo at the mixer's rate; false (no resampler)
// when that cannot be done.
bool TAudioDecoder::TState::setupResampler(const AVChannelLayout& layout, int rate, int sampleFormat) {
    swr_free(&resampler);
    if (rate < kLowestRate || rate > kHighestRate) {
        logPrintf("TAudioDecoder::open: a sample rate of %d Hz is not played\n", rate);
        return false;
    }
    AVChannelLayout input;
    if (av_channel_layout_copy(&input, &layout) < 0) return false;
    if (input.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&input, input.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const bool ready = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, TAudioMixer::kRate, &input,
                                           static_cast<AVSampleFormat>(sampleFormat), rate, 0, nullptr) == 0 &&
                       (input.nb_channels != 1 || swr_set_matrix(resampler, kMonoToStereo, 1) == 0) &&
                       swr_init(resampler) == 0;
    inputChannels = input.nb_channels;
    inputRate = rate;
    inputFormat = sampleFormat;
    av_channel_layout_uninit(&input);
    if (!ready) swr_free(&resampler);
    return ready;
}

void TAudioDecoder::TState::feedPacket() {
    if (!draining && !file.sendNextPacket(codec, packet, stream)) draining = true;
}

void TAudioDecoder::TState::appendFrame(std::vector<int16_t>& out, const uint8_t** input, int inputSamples) {
    const int room = resampler ? swr_get_out_samples(resampler, inputSamples) : 0;
    if (room <= 0) return;
    const size_t old = out.size();
    out.resize(old + static_cast<size_t>(room) * 2);
    uint8_t* target = reinterpret_cast<uint8_t*>(out.data() + old);
    const int got = swr_convert(resampler, &target, room, input, inputSamples);
    out.resize(old + static_cast<size_t>(got > 0 ? got : 0) * 2);
}

bool TAudioDecoder::decode(std::vector<int16_t>& out) {
    if (!isOpen() || state_->ended) return false;
    TState& s = *state_;
    for (int packets = 0; packets < kPacketsPerCall; ++packets) {
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0) {
            // A stream may change its layout midway (or a damaged one claim to); the old
            // resampler would read past such a frame's planes.
            if (s.fitsResampler(*s.frame) ||
                s.setupResampler(s.frame->ch_layout, s.frame->sample_rate, s.frame->format)) {
                s.appendFrame(out, const_cast<const uint8_t**>(s.frame->extended_data), s.frame->nb_samples);
            }
            av_frame_unref(s.frame);
            return true;
        }
        if (received != AVERROR(EAGAIN) && s.draining) {
            s.appendFrame(out, nullptr, 0);
            s.ended = true;
            return false;
        }
        s.feedPacket();
    }
    return true;
}

bool TAudioDecoder::rewind() {
    if (!isOpen()) return false;
    TState& s = *state_;
    const int64_t start = s.format->start_time == AV_NOPTS_VALUE ? 0 : s.format->start_time;
    if (avformat_seek_file(s.format, -1, INT64_MIN, start, INT64_MAX, 0) < 0) return false;
    avcodec_flush_buffers(s.codec);
    swr_close(s.resampler);
    if (swr_init(s.resampler) < 0) return false;
    s.draining = false;
    s.ended = false;
    return true;
}
