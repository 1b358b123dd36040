#include "platform/media/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/audio/AudioMixer.h"
#include "platform/media/GraphResult.h"

namespace {

constexpr int kIoBufferBytes = 32768;
// A mono stream plays at full level on both channels (the resampler's own choice is 3 dB
// down on each): one row of the matrix per output channel, one column per input channel.
constexpr double kMonoToStereo[2] = {1.0, 1.0};
// Packets read per decode call before it gives the caller a turn.
constexpr int kPacketsPerCall = 64;
// Demuxers that open further files or URLs named inside the file.
constexpr const char* kPlaylistDemuxers[] = {"hls", "concat", "dash", "image2"};

int readFile(void* opaque, uint8_t* buffer, int size) {
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), static_cast<std::FILE*>(opaque));
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

int64_t seekFile(void* opaque, int64_t offset, int whence) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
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
    if (file && (::fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

}  // namespace

struct TAudioDecoder::TState {
    std::FILE* file = nullptr;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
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
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        if (file) std::fclose(file);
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
    // Damaged files are reported through the result codes; FFmpeg's own remarks on them
    // would only go to the terminal.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    state_ = std::make_unique<TState>();
    int32_t result = openContainer(path);
    if (result == graph_result::kOk) result = openBestAudio();
    if (!isOpen()) state_.reset();
    return result;
}

int32_t TAudioDecoder::openContainer(const std::string& path) {
    TState& s = *state_;
    s.file = openRegularFile(path);
    if (!s.file) return graph_result::kFileNotFound;
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    s.io = avio_alloc_context(buffer, kIoBufferBytes, 0, s.file, readFile, nullptr, seekFile);
    if (!s.io) {
        av_free(buffer);
        return graph_result::kUnknownFileType;
    }
    const AVInputFormat* input = nullptr;
    if (av_probe_input_buffer2(s.io, &input, path.c_str(), nullptr, 0, 0) < 0 || !input || isPlaylist(input)) {
        return graph_result::kUnknownFileType;
    }
    s.format = avformat_alloc_context();
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    s.format->io_open = refuseFurtherFiles;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&s.format, path.c_str(), input, &options);
    av_dict_free(&options);
    if (opened < 0 || avformat_find_stream_info(s.format, nullptr) < 0) return graph_result::kUnknownFileType;
    return graph_result::kOk;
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
    AVChannelLayout input;
    if (rate <= 0 || av_channel_layout_copy(&input, &layout) < 0) return false;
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
    if (draining) return;
    if (av_read_frame(format, packet) < 0) {
        avcodec_send_packet(codec, nullptr);
        draining = true;
        return;
    }
    // A damaged packet is skipped: the decoder goes on with the next one.
    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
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
