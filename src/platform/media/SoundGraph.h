#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TAudioDecoder;
class TAudioMixer;
class TSoundEventPoster;
class TStreamVoice;

// A filter graph for one sound file: renders the file's audio, runs, stops, rewinds, reports
// its state and queues its events, in the units and codes of the interface it replaces
// (GraphResult.h). A decoder thread fills a stream voice of the mixer; when the stream has
// played out while running it queues graph_event::kComplete and posts the sound's id, and
// the graph stays running until it is stopped. A graph that rendered nothing queues its
// completion at once on run. All members are called from one thread (the game's).
class TSoundGraph {
public:
    enum TState { kStopped = 0, kPaused = 1, kRunning = 2 };

    // The mixer is borrowed and must outlive the graph.
    explicit TSoundGraph(TAudioMixer& mixer);
    ~TSoundGraph();
    TSoundGraph(const TSoundGraph&) = delete;
    TSoundGraph& operator=(const TSoundGraph&) = delete;

    // Where queued events are posted (borrowed; null: nowhere), with soundId.
    void setNotify(TSoundEventPoster* poster, int32_t soundId);
    // Builds the graph for a file on disk: TAudioDecoder::open's codes. On failure the graph
    // stays as far as it was built (possibly rendering nothing) and can still run.
    int32_t renderFile(const std::string& path);

    int32_t run();
    // Stops and keeps the position: a later run continues from it.
    int32_t stop();
    // The state (kStopped or kRunning); it changes at once, so timeoutMs is not waited.
    int32_t getState(int32_t timeoutMs, int32_t& state) const;
    // Back to the first sample (the stop position stays unchanged).
    int32_t rewind();

    // Volume -10000..0 and balance -10000..10000 in hundredths of a decibel;
    // kNotImplemented when no audio was rendered.
    int32_t putVolume(int32_t millibels);
    int32_t putBalance(int32_t millibels);

    // Takes the oldest queued event: kOk with its code, or kAbort when none is queued.
    // timeoutMs is not waited.
    int32_t getEvent(int32_t& code, int32_t timeoutMs);

private:
    // What the game's thread has asked of the decoder thread so far.
    struct TRequests {
        bool quit;
        uint64_t generation;
        uint64_t runs;
    };
    // What offerPending found of the voice.
    struct TVoiceReport {
        bool progressed = false;  // some pending frames were queued
        bool playing = false;
        bool empty = false;  // nothing of this generation is left to play
    };

    void decodeLoop();
    TRequests requests();
    // Sleeps until a request newer than seen, or (unless forever) the poll has passed.
    void waitForRequest(const TRequests& seen, bool forever, std::chrono::milliseconds poll);
    // Queues what the decoder made for generation (nothing when a rewind made it stale).
    TVoiceReport offerPending(uint64_t generation);
    void queueEvent(int32_t code);
    void applyGain();

    TAudioMixer& mixer_;
    std::unique_ptr<TAudioDecoder> decoder_;
    std::unique_ptr<TStreamVoice> voice_;
    int32_t state_ = kStopped;
    int32_t volume_ = 0;
    int32_t balance_ = 0;

    // Guarded by the mixer's mutex: the voice and the generation of what it may hold.
    uint64_t voiceGeneration_ = 0;

    // Guarded by control_: requests to the decoder thread.
    std::mutex control_;
    std::condition_variable wake_;
    bool quit_ = false;
    uint64_t requestedGeneration_ = 0;
    uint64_t runs_ = 0;  // counts run, so a sleeping decoder wakes for a voice that plays

    // Guarded by eventsMutex_.
    std::mutex eventsMutex_;
    std::deque<int32_t> events_;
    TSoundEventPoster* poster_ = nullptr;
    int32_t soundId_ = 0;

    // Only the decoder thread: frames decoded and not queued in the voice yet.
    std::vector<int16_t> pending_;
    size_t pendingFrom_ = 0;  // samples of pending_ already queued

    std::thread decoderThread_;
};
