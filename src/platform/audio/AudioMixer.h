#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

class TAudioVoice;

// Sums the registered voices into 16-bit stereo at 44 100 frames a second. The audio
// device's callback pulls its output through mix; a test can pull it the same way with no
// device. One mutex guards the voice list and every voice's state; the callback holds it
// only while it mixes one period, and the other threads only for short updates.
class TAudioMixer {
public:
    static constexpr int32_t kRate = 44100;
    static constexpr int32_t kChannels = 2;

    TAudioMixer();
    TAudioMixer(const TAudioMixer&) = delete;
    TAudioMixer& operator=(const TAudioMixer&) = delete;

    // Registers a voice (borrowed: it must stay alive until removeVoice). Takes the mutex.
    void addVoice(TAudioVoice* voice);
    // Unregisters it; once this returns the callback no longer touches it. Takes the mutex.
    void removeVoice(TAudioVoice* voice);

    // Writes frames of interleaved stereo: the sum of the voices, clamped. Takes the mutex.
    void mix(int16_t* out, int32_t frames);

    // The mutex that guards every registered voice's state.
    std::mutex& mutex() { return mutex_; }

private:
    static constexpr int32_t kChunkFrames = 2048;

    void mixChunk(int16_t* out, int32_t frames);

    std::mutex mutex_;
    std::vector<TAudioVoice*> voices_;
    std::vector<float> sum_;  // one chunk of stereo, allocated once
};
