/*
 * Moves decoder frames through a ring addressed by two running totals; their difference is the
 * fill level, so a full ring and an empty one stay distinct.
 */
#include "platform/audio/StreamVoice.h"

#include <algorithm>

TStreamVoice::TStreamVoice(int32_t capacityFrames)
    : ring_(static_cast<size_t>(capacityFrames) * 2), capacity_(capacityFrames) {}

int32_t TStreamVoice::push(const int16_t* frames, int32_t count) {
    const int32_t accepted = std::min(count, space());
    for (int32_t i = 0; i < accepted; ++i) {
        // With a capacity of 8, frame 10 goes to slot 2, samples 4 and 5.
        const size_t slot = static_cast<size_t>((written_ + i) % capacity_) * 2;
        ring_[slot] = frames[2 * i];
        ring_[slot + 1] = frames[2 * i + 1];
    }
    written_ += accepted;
    return accepted;
}

void TStreamVoice::mixInto(float* out, int32_t frames) {
    if (!playing_) return;
    // When too little is queued, the rest of out is left unchanged.
    const int32_t count = std::min(frames, queued());
    for (int32_t i = 0; i < count; ++i) {
        const size_t slot = static_cast<size_t>((read_ + i) % capacity_) * 2;
        out[2 * i] += ring_[slot] * gain_.left;
        out[2 * i + 1] += ring_[slot + 1] * gain_.right;
    }
    read_ += count;
}
