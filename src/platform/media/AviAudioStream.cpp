/*
 * Hands out decoded sound in pieces of the caller's size. Each read has the decoder append chunks
 * to a queue until it holds enough, copies from the front and leaves the rest for the next read;
 * open empties the queue of the previous file's leftovers.
 */
#include "platform/media/AviAudioStream.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioMixer.h"

namespace {

constexpr int32_t kFrameBytes = TAudioMixer::kChannels * 2;

}  // namespace

int32_t TAviAudioStream::open(const std::string& path) {
    pending_.clear();
    return decoder_.open(path);
}

TWaveFormat TAviAudioStream::format() {
    TWaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = TAudioMixer::kChannels;
    format.samplesPerSec = TAudioMixer::kRate;
    format.avgBytesPerSec = TAudioMixer::kRate * kFrameBytes;
    format.blockAlign = kFrameBytes;
    format.bitsPerSample = 16;
    return format;
}

int32_t TAviAudioStream::read(int32_t samples, uint8_t* buffer, int32_t bufferBytes) {
    // Takes the smaller of the request and what fits, but not less than zero: at 4 bytes a frame,
    // 1000 samples into 2048 bytes gives 512.
    const size_t wanted = static_cast<size_t>(std::max(0, std::min(samples, bufferBytes / kFrameBytes)));
    const size_t values = wanted * TAudioMixer::kChannels;
    while (pending_.size() < values && decoder_.decode(pending_)) {
    }
    const size_t taken = std::min(values, pending_.size()) / TAudioMixer::kChannels;
    std::memcpy(buffer, pending_.data(), taken * kFrameBytes);
    pending_.erase(pending_.begin(),
                   pending_.begin() + static_cast<std::ptrdiff_t>(taken * TAudioMixer::kChannels));
    return static_cast<int32_t>(taken);
}
