#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/WaveFormat.h"

class TAudioMixer;
class TBufferVoice;

// A static secondary sound buffer: one block of PCM that plays once or in a loop through the
// mixer, with volume and pan in hundredths of a decibel, a frequency, play and write
// cursors and position notifications. Results are codes of AudioResult.h. Call it from one
// thread; the mixer's callback plays it meanwhile.
class TSoundBuffer {
public:
    static constexpr uint32_t kStatusPlaying = 1;
    static constexpr uint32_t kStatusLooping = 4;
    static constexpr uint32_t kMinBytes = 4;
    static constexpr uint32_t kMaxBytes = 0x0FFFFFFF;

    explicit TSoundBuffer(TAudioMixer& mixer);
    ~TSoundBuffer();
    TSoundBuffer(const TSoundBuffer&) = delete;
    TSoundBuffer& operator=(const TSoundBuffer&) = delete;

    // Makes the buffer: bytes of silence in format. Integer PCM only (tag 1, 1 or 2
    // channels, 8 or 16 bits, 100..200000 Hz, block alignment channels x bits / 8):
    // otherwise kBadFormat; bytes outside kMinBytes..kMaxBytes: kInvalidArg.
    int32_t create(const TWaveFormat& format, uint32_t bytes);

    // Copies count bytes into the buffer at offset (lock, copy and unlock in one call).
    // kInvalidArg when the range leaves the buffer, kInvalidCall before create.
    int32_t write(uint32_t offset, const uint8_t* data, uint32_t count);

    // Starts from the play cursor; looping: again from the start at every end.
    int32_t play(bool looping);
    // Stops and keeps the play cursor.
    int32_t stop();
    // kStatusPlaying while it plays (a one-shot buffer clears it at its end by itself),
    // kStatusLooping too while it plays in a loop.
    uint32_t getStatus() const;
    // Byte offsets: where it plays, and from where on it is safe to write (one mixing period
    // ahead, wrapped).
    int32_t getCurrentPosition(uint32_t& play, uint32_t& write) const;
    int32_t setCurrentPosition(uint32_t offset);

    // Volume -10000 (silent) .. 0 mB; pan -10000 (left) .. 10000 (right) mB; outside:
    // kInvalidArg.
    int32_t setVolume(int32_t millibels);
    int32_t setPan(int32_t millibels);
    int32_t getVolume(int32_t& millibels) const;
    int32_t getPan(int32_t& millibels) const;
    // 100..200000 samples a second, or 0 for the format's own rate.
    int32_t setFrequency(uint32_t samplesPerSec);

    // Byte offsets (TBufferVoice::kStopOffset: when it stops) to signal as the cursor
    // passes them; only while stopped (else kInvalidCall); at most 64 (else kInvalidArg).
    int32_t setNotificationPositions(const std::vector<uint32_t>& offsets);
    // Bit i set: position i was passed since the last call.
    uint64_t takeNotifications();

private:
    void applyGain();

    TAudioMixer& mixer_;
    std::unique_ptr<TBufferVoice> voice_;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
};
