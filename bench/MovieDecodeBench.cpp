// Decoding and presenting a 640x480 movie at 25 frames a second (MJPEG and PCM in AVI, made
// by ffmpeg): every frame decoded into a bottom-up BGR picture and drawn through DrawDib onto
// a surface that copies it as an upload would, and the sound read in half seconds. The
// "movieSecondsPerSecond" counter is movie time over wall time (goal: at least 4); beside
// it, "ffmpegSecondsPerSecond" is ffmpeg's own decoding of the same file into BGR on one
// thread, measured in the same run (process start included), and "ratio" ours over it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "media/SoundFixtures.h"
#include "platform/media/AviAudioStream.h"
#include "platform/media/AviVideoStream.h"
#include "platform/media/BitmapHeader.h"
#include "platform/media/DrawDib.h"
#include "platform/media/GraphResult.h"
#include "platform/media/VideoSurface.h"
#include "support/TempDir.h"

namespace {

constexpr double kMovieSeconds = 4;
constexpr int kFramesPerSecond = 25;

// Copies each frame into a frame buffer of its own, as a texture upload would.
class TCopyingSurface : public TVideoSurface {
public:
    TRect getClientRect() const override {
        TRect client;
        client.set(0, 0, 640, 480);
        return client;
    }
    bool openVideo(int width, int height) override {
        target_.resize(static_cast<size_t>(dibRowBytes(width)) * height);
        return true;
    }
    bool drawVideoFrame(const TBitmapHeader& header, const TRect&, const TRect&,
                        const uint8_t* bits) override {
        std::memcpy(target_.data(), bits, header.sizeImage);
        benchmark::DoNotOptimize(target_.data());
        return true;
    }
    bool closeVideo() override { return true; }

private:
    std::vector<uint8_t> target_;
};

double seconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

void playMovie(const std::string& path) {
    TAviVideoStream video;
    TAviAudioStream audio;
    if (video.open(path) != graph_result::kOk || audio.open(path) != graph_result::kOk) return;
    TCopyingSurface surface;
    TDrawDib drawDib(surface);
    std::vector<uint8_t> sound(TAviAudioStream::format().avgBytesPerSec);
    for (int32_t index = 0; index < video.info().length; ++index) {
        if (index % (kFramesPerSecond / 2) == 0)
            audio.read(22050, sound.data(), static_cast<int32_t>(sound.size()));
        const TDibFrame* frame = video.getFrame(index);
        if (frame) drawDib.draw(0, 0, 640, 480, *frame, 0, 0, 640, 480);
    }
}

void MovieBesideFfmpeg(benchmark::State& state) {
    TTempDir temp;
    const std::string path = temp.file("movie.avi");
    if (!runQuietly("ffmpeg -y -f lavfi -i testsrc=size=640x480:rate=25:duration=4 -f lavfi -i "
                    "sine=sample_rate=44100:duration=4 -c:v mjpeg -q:v 4 -c:a pcm_s16le " +
                    path)) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    using TClock = std::chrono::steady_clock;
    TClock::duration ours{};
    TClock::duration reference{};
    for (auto _ : state) {
        const auto start = TClock::now();
        playMovie(path);
        const auto middle = TClock::now();
        runQuietly("ffmpeg -threads 1 -i " + path + " -map 0:v -pix_fmt bgr24 -f null -");
        reference += TClock::now() - middle;
        ours += middle - start;
    }
    const double movie = kMovieSeconds * static_cast<double>(state.iterations());
    state.counters["movieSecondsPerSecond"] = movie / seconds(ours);
    state.counters["ffmpegSecondsPerSecond"] = movie / seconds(reference);
    state.counters["ratio"] = seconds(reference) / seconds(ours);
}

BENCHMARK(MovieBesideFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
