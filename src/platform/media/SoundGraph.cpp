#include "platform/media/SoundGraph.h"

#include <chrono>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/StreamVoice.h"
#include "platform/audio/VoiceGain.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/GraphResult.h"
#include "platform/media/SoundEventPoster.h"

namespace {

// Half a second of sound queued ahead of the callback.
constexpr int32_t kQueueFrames = TAudioMixer::kRate / 2;
// How long the decoder thread sleeps while the stream plays out (the end is reported this
// late at most), and while the queue is full (it holds far more than that).
constexpr auto kPlayOutPoll = std::chrono::milliseconds(5);
constexpr auto kFullQueuePoll = std::chrono::milliseconds(20);

}  // namespace

TSoundGraph::TSoundGraph(TAudioMixer& mixer) : mixer_(mixer) {}

TSoundGraph::~TSoundGraph() {
    if (decoderThread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(control_);
            quit_ = true;
        }
        wake_.notify_all();
        decoderThread_.join();
    }
    if (voice_) mixer_.removeVoice(voice_.get());
}

void TSoundGraph::setNotify(TSoundEventPoster* poster, int32_t soundId) {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    poster_ = poster;
    soundId_ = soundId;
}

int32_t TSoundGraph::renderFile(const std::string& path) {
    if (voice_) return graph_result::kUnexpected;
    auto decoder = std::make_unique<TAudioDecoder>();
    const int32_t result = decoder->open(path);
    if (!decoder->isOpen()) return result;
    decoder_ = std::move(decoder);
    voice_ = std::make_unique<TStreamVoice>(kQueueFrames);
    applyGain();
    mixer_.addVoice(voice_.get());
    decoderThread_ = std::thread(&TSoundGraph::decodeLoop, this);
    return result;
}

int32_t TSoundGraph::run() {
    state_ = kRunning;
    if (!voice_) {
        queueEvent(graph_event::kComplete);
        return graph_result::kOk;
    }
    {
        std::lock_guard<std::mutex> lock(mixer_.mutex());
        voice_->setPlaying(true);
    }
    {
        std::lock_guard<std::mutex> lock(control_);
        ++runs_;
    }
    wake_.notify_all();
    return graph_result::kOk;
}

int32_t TSoundGraph::stop() {
    state_ = kStopped;
    if (voice_) {
        std::lock_guard<std::mutex> lock(mixer_.mutex());
        voice_->setPlaying(false);
    }
    return graph_result::kOk;
}

int32_t TSoundGraph::getState(int32_t, int32_t& state) const {
    state = state_;
    return graph_result::kOk;
}

// What the voice holds is dropped at once; the decoder thread seeks when it sees the new
// generation, and anything it made for the old one is refused by offerPending.
int32_t TSoundGraph::rewind() {
    if (!voice_) return graph_result::kOk;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(mixer_.mutex());
        voice_->clear();
        generation = ++voiceGeneration_;
    }
    {
        std::lock_guard<std::mutex> lock(control_);
        requestedGeneration_ = generation;
    }
    wake_.notify_all();
    return graph_result::kOk;
}

int32_t TSoundGraph::putVolume(int32_t millibels) {
    if (!voice_) return graph_result::kNotImplemented;
    volume_ = millibels;
    applyGain();
    return graph_result::kOk;
}

int32_t TSoundGraph::putBalance(int32_t millibels) {
    if (!voice_) return graph_result::kNotImplemented;
    balance_ = millibels;
    applyGain();
    return graph_result::kOk;
}

void TSoundGraph::applyGain() {
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    voice_->setGain(TVoiceGain::fromMillibels(volume_, balance_));
}

int32_t TSoundGraph::getEvent(int32_t& code, int32_t) {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    if (events_.empty()) return graph_result::kAbort;
    code = events_.front();
    events_.pop_front();
    return graph_result::kOk;
}

void TSoundGraph::queueEvent(int32_t code) {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    events_.push_back(code);
    if (poster_) poster_->postSoundEvent(soundId_);
}

// The decoder thread: decodes ahead into the voice, seeks on a rewind and reports the end.
// It sleeps while the voice cannot take more, and for good while nothing can change before
// the next request (a voice that does not play, or an end already reported).
void TSoundGraph::decodeLoop() {
    uint64_t generation = 0;
    bool more = true;
    bool completed = false;
    while (true) {
        const TRequests seen = requests();
        if (seen.quit) return;
        if (seen.generation != generation) {
            generation = seen.generation;
            more = decoder_->rewind();
            completed = false;
            pending_.clear();
            pendingFrom_ = 0;
        }
        if (more && pendingFrom_ == pending_.size()) {
            pending_.clear();
            pendingFrom_ = 0;
            more = decoder_->decode(pending_);
        }
        const TVoiceReport voice = offerPending(generation);
        const bool drained = !more && pendingFrom_ == pending_.size();
        if (drained && !completed && voice.playing && voice.empty) {
            completed = true;
            queueEvent(graph_event::kComplete);
        }
        if (voice.progressed || (more && pendingFrom_ == pending_.size())) continue;
        waitForRequest(seen, completed || !voice.playing, drained ? kPlayOutPoll : kFullQueuePoll);
    }
}

TSoundGraph::TRequests TSoundGraph::requests() {
    std::lock_guard<std::mutex> lock(control_);
    return {quit_, requestedGeneration_, runs_};
}

void TSoundGraph::waitForRequest(const TRequests& seen, bool forever, std::chrono::milliseconds poll) {
    std::unique_lock<std::mutex> lock(control_);
    const auto requested = [&] {
        return quit_ || requestedGeneration_ != seen.generation || runs_ != seen.runs;
    };
    if (forever) {
        wake_.wait(lock, requested);
    } else {
        wake_.wait_for(lock, poll, requested);
    }
}

TSoundGraph::TVoiceReport TSoundGraph::offerPending(uint64_t generation) {
    std::lock_guard<std::mutex> lock(mixer_.mutex());
    TVoiceReport report;
    report.playing = voice_->playing();
    if (generation != voiceGeneration_) return report;
    const int32_t frames = static_cast<int32_t>((pending_.size() - pendingFrom_) / 2);
    const int32_t pushed = voice_->push(pending_.data() + pendingFrom_, frames);
    pendingFrom_ += static_cast<size_t>(pushed) * 2;
    report.progressed = pushed > 0;
    report.empty = voice_->queued() == 0;
    return report;
}
