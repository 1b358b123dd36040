/*
 * Plays blocks of 16-bit PCM through one stream voice of the mixer and tells the caller how many
 * blocks have finished. Each write records the running frame total at its block's end, and
 * takeDone compares those totals with what has left the voice's queue. The mixer's mutex guards
 * the voice alone; the totals are used outside it, so calls must not overlap.
 */
#include "platform/media/WaveOut.h"

#include <atomic>
#include <mutex>

#include "platform/audio/AudioMixer.h"

namespace {

std::atomic<bool> failOpen{false};
constexpr int32_t kFrameBytes = TAudioMixer::kChannels * 2;

}  // namespace

TWaveOut::TWaveOut(TAudioMixer& mixer) : mixer_(mixer) {}

TWaveOut::~TWaveOut() {
    close();
}

void TWaveOut::injectOpenFailure(bool fail) {
    failOpen = fail;
}

bool TWaveOut::open(const TWaveFormat& format) {
    const bool playable = format.formatTag == kWaveFormatPcm && format.channels == TAudioMixer::kChannels &&
                          format.samplesPerSec == TAudioMixer::kRate && format.bitsPerSample == 16;
    if (open_ || !playable || failOpen) return false;
    {
        std::lock_guard<std::mutex> lock(mixer_.mutex());
        voice_.clear();
        voice_.setPlaying(true);
    }
    writtenFrames_ = 0;
    ends_.clear();
    mixer_.addVoice(&voice_);
    open_ = true;
    return true;
}

bool TWaveOut::write(const uint8_t* data, int32_t bytes) {
    if (!open_ || bytes < 0) return false;
    // Bytes beyond the last whole frame are dropped.
    const int32_t frames = bytes / kFrameBytes;
    {
        std::lock_guard<std::mutex> lock(mixer_.mutex());
        // A block is queued whole or refused, so its recorded end matches what the voice holds.
        if (voice_.space() < frames) return false;
        voice_.push(reinterpret_cast<const int16_t*>(data), frames);
    }
    writtenFrames_ += static_cast<uint64_t>(frames);
    ends_.push_back(writtenFrames_);
    return true;
}

void TWaveOut::pause() {
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_.setPlaying(false);
}

void TWaveOut::restart() {
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_.setPlaying(true);
}

void TWaveOut::reset() {
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    // The block ends are kept, so with the queue empty the next takeDone reports the dropped
    // blocks as done.
    voice_.clear();
}

void TWaveOut::close() {
    if (!open_) return;
    reset();
    mixer_.removeVoice(&voice_);
    open_ = false;
}

int32_t TWaveOut::takeDone() {
    uint64_t played = 0;
    {
        std::lock_guard<std::mutex> lock(mixer_.mutex());
        // Blocks of 100 and 50 frames end at 100 and 150; with 30 still queued, 120 have played
        // and one block is done.
        played = writtenFrames_ - static_cast<uint64_t>(voice_.queued());
    }
    int32_t done = 0;
    while (!ends_.empty() && ends_.front() <= played) {
        ends_.pop_front();
        ++done;
    }
    return done;
}
