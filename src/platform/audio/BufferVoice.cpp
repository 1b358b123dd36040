/*
 * Plays a block of PCM bytes by moving a 32.32 fixed-point frame position through it and adding
 * the frames it meets to the mixer's float sum. Each mix picks the sample layout once, then works
 * in runs that finish at the block's end, where the voice wraps or stops. Afterwards the distance
 * travelled is compared with the notification offsets, and matches gather as bits until they are
 * taken.
 */
#include "platform/audio/BufferVoice.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioMixer.h"

TBufferVoice::TBufferVoice(const TWaveFormat& format, uint32_t bytes)
    : format_(format), data_(bytes), frameCount_(bytes / format.blockAlign), frequency_(format.samplesPerSec) {
    notifications_.reserve(kMaxNotifications);
}

void TBufferVoice::play(bool looping) {
    playing_ = true;
    looping_ = looping;
}

void TBufferVoice::stop() {
    // Signals only while playing, so stopping a voice that already ended by itself does not raise
    // the stop notification again.
    if (playing_) signalStop();
    playing_ = false;
}

uint32_t TBufferVoice::playCursor() const {
    return static_cast<uint32_t>(position_ >> 32) * format_.blockAlign;
}

// With 4-byte frames, byte 7 becomes frame 1, and the cursor then reads back as 4.
void TBufferVoice::setPlayCursor(uint32_t bytes) {
    position_ = static_cast<uint64_t>(std::min(bytes / format_.blockAlign, frameCount_)) << 32;
}

void TBufferVoice::setNotifications(const std::vector<uint32_t>& offsets) {
    notifications_.assign(offsets.begin(), offsets.begin() + std::min(offsets.size(), kMaxNotifications));
    signalled_ = 0;
}

uint64_t TBufferVoice::takeSignalled() {
    const uint64_t signalled = signalled_;
    signalled_ = 0;
    return signalled;
}

void TBufferVoice::mixInto(float* out, int32_t frames) {
    if (!playing_) return;
    const uint32_t from = playCursor();
    wraps_ = 0;
    const bool stereo = format_.channels == 2;
    if (format_.bitsPerSample == 8) {
        stereo ? mixFrames<2, 8>(out, frames) : mixFrames<1, 8>(out, frames);
    } else {
        stereo ? mixFrames<2, 16>(out, frames) : mixFrames<1, 16>(out, frames);
    }
    // A voice that stopped at its end has passed every offset up to the end.
    signalPassed(from, playing_ ? playCursor() : static_cast<uint32_t>(data_.size()), wraps_);
}

template <int Channels, int Bits>
void TBufferVoice::mixFrames(float* out, int32_t frames) {
    // Source frames per output frame in 32.32 fixed point: 22050 Hz gives half a frame.
    const uint64_t step = (static_cast<uint64_t>(frequency_) << 32) / TAudioMixer::kRate;
    if (step == 0) return;
    const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
    int32_t done = 0;
    while (done < frames) {
        if (position_ >= end && !continueAtEnd()) return;
        // Rounds up, to count the steps that still start before the end: at frame 8 of 10 with a
        // step of 1.5 the result is 2 (frames 8 and 9.5), and the position moves on to 11.
        const uint64_t beforeEnd = (end - position_ + step - 1) / step;
        const int32_t count = static_cast<int32_t>(std::min<uint64_t>(beforeEnd, frames - done));
        float* target = out + static_cast<size_t>(done) * 2;
        if (step == kUnitStep) {
            copyFrames<Channels, Bits>(target, count);
        } else {
            resampleFrames<Channels, Bits>(target, count, step);
        }
        done += count;
    }
}

// A looping voice starts again from its first frame; a one-shot one stops and rewinds.
bool TBufferVoice::continueAtEnd() {
    const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
    if (looping_) {
        // The remainder keeps the overshoot: position 11 in a 10-frame block restarts at 1, so the
        // loop stays in time.
        position_ %= end;
        ++wraps_;
        return true;
    }
    playing_ = false;
    position_ = 0;
    signalStop();
    return false;
}

// Brings both widths to 16-bit units. 8-bit samples are centred on 128, so 0 becomes -32768 and
// 255 becomes 32512.
template <int Channels, int Bits>
float TBufferVoice::sample(uint32_t frame, int channel) const {
    const size_t index = static_cast<size_t>(frame) * Channels + channel;
    if constexpr (Bits == 8) {
        return (static_cast<float>(data_[index]) - 128.0f) * 256.0f;
    } else {
        int16_t value;
        std::memcpy(&value, data_.data() + index * 2, sizeof value);
        return value;
    }
}

// Used at the mixer's own rate, without interpolation; a fraction left by an earlier rate stays in
// position_ but does not affect the samples read.
template <int Channels, int Bits>
void TBufferVoice::copyFrames(float* out, int32_t frames) {
    const uint32_t first = static_cast<uint32_t>(position_ >> 32);
    const float gainLeft = gain_.left;
    const float gainRight = gain_.right;
    for (int32_t i = 0; i < frames; ++i) {
        const float left = sample<Channels, Bits>(first + i, 0);
        const float right = Channels == 2 ? sample<Channels, Bits>(first + i, 1) : left;
        out[2 * i] += left * gainLeft;
        out[2 * i + 1] += right * gainRight;
    }
    position_ += static_cast<uint64_t>(frames) << 32;
}

template <int Channels, int Bits>
void TBufferVoice::resampleFrames(float* out, int32_t frames, uint64_t step) {
    constexpr float kFraction = 1.0f / 4294967296.0f;
    for (int32_t i = 0; i < frames; ++i) {
        const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
        // The last frame blends towards frame 0 in a loop and towards itself otherwise, so nothing
        // past the block is read.
        const uint32_t next = frame + 1 < frameCount_ ? frame + 1 : (looping_ ? 0 : frame);
        const float t = static_cast<float>(position_ & 0xFFFFFFFFu) * kFraction;
        for (int channel = 0; channel < 2; ++channel) {
            const int source = Channels == 2 ? channel : 0;
            const float a = sample<Channels, Bits>(frame, source);
            const float b = sample<Channels, Bits>(next, source);
            out[2 * i + channel] += (a + (b - a) * t) * (channel == 0 ? gain_.left : gain_.right);
        }
        position_ += step;
    }
}

// After one wrap from 900 to 100, offsets 950 and 50 count as passed and 500 does not; two or more
// wraps pass every offset.
void TBufferVoice::signalPassed(uint32_t fromByte, uint32_t toByte, int wraps) {
    for (size_t i = 0; i < notifications_.size(); ++i) {
        const uint32_t offset = notifications_[i];
        if (offset == kStopOffset) continue;
        const bool passed = wraps == 0   ? offset >= fromByte && offset < toByte
                            : wraps == 1 ? offset >= fromByte || offset < toByte
                                         : true;
        if (passed) signalled_ |= uint64_t(1) << i;
    }
}

void TBufferVoice::signalStop() {
    for (size_t i = 0; i < notifications_.size(); ++i) {
        if (notifications_[i] == kStopOffset) signalled_ |= uint64_t(1) << i;
    }
}
