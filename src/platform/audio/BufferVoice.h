#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/WaveFormat.h"

// A voice over one block of PCM (8-bit unsigned or 16-bit signed, mono or stereo, any rate
// the buffer accepts), played once or in a loop from a play cursor, resampled linearly to
// the mixer's rate. Every member is called with the mixer's mutex held (AudioVoice.h).
class TBufferVoice : public TAudioVoice {
public:
    // Offset of the notification signalled when the voice stops.
    static constexpr uint32_t kStopOffset = 0xFFFFFFFF;
    static constexpr size_t kMaxNotifications = 64;

    // format must be valid PCM; bytes >= format.blockAlign.
    TBufferVoice(const TWaveFormat& format, uint32_t bytes);

    std::vector<uint8_t>& data() { return data_; }
    const TWaveFormat& format() const { return format_; }

    void play(bool looping);
    // Keeps the play cursor, so a later play continues from it.
    void stop();
    bool playing() const { return playing_; }
    bool looping() const { return looping_; }

    // The play cursor in bytes from the start of the block, on a frame boundary.
    uint32_t playCursor() const;
    // Moves the play cursor (rounded down to a frame; past the end counts as the end).
    void setPlayCursor(uint32_t bytes);

    // Samples a second at which the block is read; the mixer resamples to its rate.
    void setFrequency(uint32_t samplesPerSec) { frequency_ = samplesPerSec; }
    uint32_t frequency() const { return frequency_; }

    // Byte offsets (or kStopOffset) whose passing the voice signals; at most
    // kMaxNotifications. Replaces the previous set and the signals not taken yet.
    void setNotifications(const std::vector<uint32_t>& offsets);
    // Bit i set: offsets[i] was passed since the last call. Clears the signals.
    uint64_t takeSignalled();

    void mixInto(float* out, int32_t frames) override;

private:
    static constexpr uint64_t kUnitStep = uint64_t(1) << 32;

    template <int Channels, int Bits>
    void mixFrames(float* out, int32_t frames);
    template <int Channels, int Bits>
    void copyFrames(float* out, int32_t frames);
    template <int Channels, int Bits>
    void resampleFrames(float* out, int32_t frames, uint64_t step);
    template <int Channels, int Bits>
    float sample(uint32_t frame, int channel) const;
    bool continueAtEnd();
    void signalPassed(uint32_t fromByte, uint32_t toByte, int wraps);
    void signalStop();

    TWaveFormat format_;
    std::vector<uint8_t> data_;
    uint32_t frameCount_;
    uint32_t frequency_;
    uint64_t position_ = 0;  // frames, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    int wraps_ = 0;  // loop restarts during the current mixInto
    std::vector<uint32_t> notifications_;
    uint64_t signalled_ = 0;
};
