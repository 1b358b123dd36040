#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioVoice.h"

// A voice fed by a decoder: a ring of 16-bit stereo frames at the mixer's rate. The decoder
// pushes, the callback plays what is queued while the voice plays; when the ring runs dry
// the voice gives silence and waits. Every member is called with the mixer's mutex held.
class TStreamVoice : public TAudioVoice {
public:
    explicit TStreamVoice(int32_t capacityFrames);

    // Queues up to count frames (interleaved stereo); answers how many fitted.
    int32_t push(const int16_t* frames, int32_t count);
    int32_t space() const { return capacity_ - queued(); }
    int32_t queued() const { return static_cast<int32_t>(written_ - read_); }
    // Drops everything queued.
    void clear() { read_ = written_; }

    void setPlaying(bool playing) { playing_ = playing; }
    bool playing() const { return playing_; }

    void mixInto(float* out, int32_t frames) override;

private:
    std::vector<int16_t> ring_;
    int32_t capacity_;
    uint64_t written_ = 0;  // frames pushed since the start
    uint64_t read_ = 0;     // frames played or dropped since the start
    bool playing_ = false;
};
