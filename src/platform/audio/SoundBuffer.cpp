/*
 * Checks each request against the buffer's rules, then passes it to a voice under the mixer's
 * mutex, because the audio callback reads that voice's state. create must succeed first: until
 * then there is no voice, and the other calls that return a result code answer kInvalidCall.
 * Volume and pan are kept here in hundredths of a decibel and turned into gain factors at each
 * change, while the bytes, cursor and notification bits live in the voice.
 */
#include "platform/audio/SoundBuffer.h"

#include <cstring>
#include <mutex>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioResult.h"
#include "platform/audio/BufferVoice.h"

namespace {

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;
constexpr int32_t kPeriodFrames = 1024;

// The alignment must agree with the other fields because the voice divides by it to count frames,
// yet finds samples by channel count and width: 16-bit stereo must say 4.
bool isPlayablePcm(const TWaveFormat& format) {
    return format.formatTag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.samplesPerSec >= kMinRate &&
           format.samplesPerSec <= kMaxRate && format.blockAlign == format.channels * format.bitsPerSample / 8;
}

}  // namespace

TSoundBuffer::TSoundBuffer(TAudioMixer& mixer) : mixer_(mixer) {}

TSoundBuffer::~TSoundBuffer() {
    // Unregisters first: removeVoice waits for a mix in progress, so the voice is freed only when
    // the callback can no longer reach it.
    if (voice_) mixer_.removeVoice(voice_.get());
}

int32_t TSoundBuffer::create(const TWaveFormat& format, uint32_t bytes) {
    if (voice_) return audio_result::kInvalidCall;
    if (!isPlayablePcm(format)) return audio_result::kBadFormat;
    // The 4-byte minimum equals the largest frame isPlayablePcm accepts, so the voice holds at
    // least one frame.
    if (bytes < kMinBytes || bytes > kMaxBytes) return audio_result::kInvalidArg;
    voice_ = std::make_unique<TBufferVoice>(format, bytes);
    mixer_.addVoice(voice_.get());
    return audio_result::kOk;
}

int32_t TSoundBuffer::write(uint32_t offset, const uint8_t* data, uint32_t count) {
    if (!voice_) return audio_result::kInvalidCall;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    std::vector<uint8_t>& bytes = voice_->data();
    // Subtracting avoids a 32-bit sum of offset and count that could wrap. An offset equal to the
    // size passes only with a count of 0.
    if (offset > bytes.size() || count > bytes.size() - offset) return audio_result::kInvalidArg;
    if (count > 0) std::memcpy(bytes.data() + offset, data, count);
    return audio_result::kOk;
}

int32_t TSoundBuffer::play(bool looping) {
    if (!voice_) return audio_result::kInvalidCall;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_->play(looping);
    return audio_result::kOk;
}

int32_t TSoundBuffer::stop() {
    if (!voice_) return audio_result::kInvalidCall;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_->stop();
    return audio_result::kOk;
}

uint32_t TSoundBuffer::getStatus() const {
    if (!voice_) return 0;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    if (!voice_->playing()) return 0;
    return kStatusPlaying | (voice_->looping() ? kStatusLooping : 0);
}

int32_t TSoundBuffer::getCurrentPosition(uint32_t& play, uint32_t& write) const {
    if (!voice_) return audio_result::kInvalidCall;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    const TWaveFormat& format = voice_->format();
    const uint64_t size = voice_->data().size();
    // At 22050 Hz this is 512 frames. With 2-byte frames, a play cursor of 3800 in a 4096-byte
    // buffer gives a write cursor of 4824 - 4096 = 728.
    const uint64_t ahead = static_cast<uint64_t>(kPeriodFrames) * voice_->frequency() / TAudioMixer::kRate;
    play = voice_->playCursor();
    write = static_cast<uint32_t>((play + ahead * format.blockAlign) % size);
    return audio_result::kOk;
}

int32_t TSoundBuffer::setCurrentPosition(uint32_t offset) {
    if (!voice_) return audio_result::kInvalidCall;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    if (offset >= voice_->data().size()) return audio_result::kInvalidArg;
    voice_->setPlayCursor(offset);
    return audio_result::kOk;
}

int32_t TSoundBuffer::setVolume(int32_t millibels) {
    if (!voice_) return audio_result::kInvalidCall;
    if (millibels < TVoiceGain::kSilence || millibels > 0) return audio_result::kInvalidArg;
    volume_ = millibels;
    // applyGain locks the mutex itself, and std::mutex is not recursive, so the lock must not be
    // held here.
    applyGain();
    return audio_result::kOk;
}

int32_t TSoundBuffer::setPan(int32_t millibels) {
    if (!voice_) return audio_result::kInvalidCall;
    if (millibels < -TVoiceGain::kFullRight || millibels > TVoiceGain::kFullRight) return audio_result::kInvalidArg;
    pan_ = millibels;
    applyGain();
    return audio_result::kOk;
}

int32_t TSoundBuffer::getVolume(int32_t& millibels) const {
    // Written even before create, when the call still answers kInvalidCall.
    millibels = volume_;
    return voice_ ? audio_result::kOk : audio_result::kInvalidCall;
}

int32_t TSoundBuffer::getPan(int32_t& millibels) const {
    millibels = pan_;
    return voice_ ? audio_result::kOk : audio_result::kInvalidCall;
}

int32_t TSoundBuffer::setFrequency(uint32_t samplesPerSec) {
    if (!voice_) return audio_result::kInvalidCall;
    if (samplesPerSec != 0 && (samplesPerSec < kMinRate || samplesPerSec > kMaxRate)) {
        return audio_result::kInvalidArg;
    }
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_->setFrequency(samplesPerSec == 0 ? voice_->format().samplesPerSec : samplesPerSec);
    return audio_result::kOk;
}

int32_t TSoundBuffer::setNotificationPositions(const std::vector<uint32_t>& offsets) {
    if (!voice_) return audio_result::kInvalidCall;
    // Each offset needs its own bit in the 64-bit mask that takeNotifications returns.
    if (offsets.size() > TBufferVoice::kMaxNotifications) return audio_result::kInvalidArg;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    if (voice_->playing()) return audio_result::kInvalidCall;
    // Checks every offset before the old set is replaced, so a refused call changes nothing.
    for (uint32_t offset : offsets) {
        if (offset != TBufferVoice::kStopOffset && offset >= voice_->data().size()) return audio_result::kInvalidArg;
    }
    voice_->setNotifications(offsets);
    return audio_result::kOk;
}

uint64_t TSoundBuffer::takeNotifications() {
    if (!voice_) return 0;
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    return voice_->takeSignalled();
}

void TSoundBuffer::applyGain() {
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_->setGain(TVoiceGain::fromMillibels(volume_, pan_));
}
