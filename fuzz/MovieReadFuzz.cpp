// Movies come from game archives made anywhere: opening arbitrary bytes as a movie, reading
// its frames forward and back and its sound in half seconds must neither crash nor hang, and
// every frame given must hold the pixels its header promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzScratchFile.h"
#include "platform/media/AviAudioStream.h"
#include "platform/media/AviVideoStream.h"
#include "platform/media/GraphResult.h"

namespace {

// Enough frames and sound to pass the first key frames; the rest of a long input is not needed.
constexpr int32_t kFrames = 24;
constexpr int kAudioReads = 8;

void readFrames(TAviVideoStream& stream) {
    for (int32_t index : {0, 1, 5, kFrames - 1, 2}) {
        const TDibFrame* frame = stream.getFrame(index);
        if (!frame) continue;
        const TBitmapHeader& header = frame->header;
        const size_t bytes =
            static_cast<size_t>(dibRowBytes(header.width)) * static_cast<size_t>(header.height);
        if (header.width <= 0 || header.height <= 0 || frame->bits.size() != bytes) std::abort();
    }
}

void readSound(const std::string& path) {
    TAviAudioStream stream;
    if (stream.open(path) != graph_result::kOk) return;
    const TWaveFormat format = TAviAudioStream::format();
    std::vector<uint8_t> buffer(format.avgBytesPerSec);
    const int32_t half = static_cast<int32_t>(format.samplesPerSec / 2);
    for (int read = 0; read < kAudioReads; ++read) {
        if (stream.read(half, buffer.data(), static_cast<int32_t>(buffer.size())) < half) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TFuzzScratchFile scratch("movie-read");
    scratch.write(data, size);
    TAviVideoStream video;
    if (video.open(scratch.path()) == graph_result::kOk) readFrames(video);
    readSound(scratch.path());
    return 0;
}
