/*
 * Sums the voices in floats and narrows the result to 16 bits, one chunk at a time, so a long
 * request still fits the sum buffer allocated in the constructor. Mixing and changes to the voice
 * list share one mutex.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioVoice.h"

namespace {

constexpr int32_t kInitialVoices = 64;

// Clamps before rounding, because loud voices can add up beyond 16 bits: 40000 becomes 32767.
int16_t toSample(float value) {
    return static_cast<int16_t>(std::lrintf(std::clamp(value, -32768.0f, 32767.0f)));
}

}  // namespace

TAudioMixer::TAudioMixer() : sum_(static_cast<size_t>(kChunkFrames) * kChannels) {
    voices_.reserve(kInitialVoices);
}

void TAudioMixer::addVoice(TAudioVoice* voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.push_back(voice);
}

void TAudioMixer::removeVoice(TAudioVoice* voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void TAudioMixer::mix(int16_t* out, int32_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A request for 5000 frames is mixed as 2048, 2048 and 904.
    for (int32_t done = 0; done < frames; done += kChunkFrames) {
        mixChunk(out + static_cast<size_t>(done) * kChannels, std::min(kChunkFrames, frames - done));
    }
}

void TAudioMixer::mixChunk(int16_t* out, int32_t frames) {
    const size_t samples = static_cast<size_t>(frames) * kChannels;
    std::fill(sum_.begin(), sum_.begin() + samples, 0.0f);
    for (TAudioVoice* voice : voices_) voice->mixInto(sum_.data(), frames);
    for (size_t i = 0; i < samples; ++i) out[i] = toSample(sum_[i]);
}
