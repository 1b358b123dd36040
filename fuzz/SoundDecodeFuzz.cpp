// Sound files come from game archives made anywhere: opening arbitrary bytes as a sound file
// and decoding them, then rewinding and decoding again, must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzScratchFile.h"
#include "platform/media/AudioDecoder.h"

namespace {

// Enough for a few seconds of sound; the rest of a long input is not needed.
constexpr int kDecodeCalls = 400;

void decodeSome(TAudioDecoder& decoder) {
    std::vector<int16_t> frames;
    for (int call = 0; call < kDecodeCalls && decoder.decode(frames); ++call) frames.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TFuzzScratchFile scratch("sound-decode");
    scratch.write(data, size);
    TAudioDecoder decoder;
    decoder.open(scratch.path());
    if (!decoder.isOpen()) return 0;
    decodeSome(decoder);
    if (decoder.rewind()) decodeSome(decoder);
    return 0;
}
