#pragma once

#include <cstdint>
#include <deque>

#include "platform/audio/StreamVoice.h"
#include "platform/audio/WaveFormat.h"

class TAudioMixer;

// A waveOut-style output on the mixer: buffers of samples are written in order to one voice
// and play one after another; a buffer is done once the mixer has played its last sample.
// Instead of a callback on a thread of its own, the owner asks takeDone on its own thread
// and handles each completion there. The samples are copied at write, so a buffer's memory
// may be reused at once. Used by one thread; the voice is guarded by the mixer's mutex.
class TWaveOut {
public:
    // The mixer is borrowed and must outlive the output.
    explicit TWaveOut(TAudioMixer& mixer);
    ~TWaveOut();
    TWaveOut(const TWaveOut&) = delete;
    TWaveOut& operator=(const TWaveOut&) = delete;

    // Opens the output for format; false when it cannot play it (only 16-bit PCM stereo at
    // the mixer's rate, which the movie streams give) or a failure was injected.
    bool open(const TWaveFormat& format);
    bool isOpen() const { return open_; }
    // Queues bytes of samples after those written before; false when it is not open or the
    // voice has no room for them.
    bool write(const uint8_t* data, int32_t bytes);
    // Stops and resumes playing; written buffers stay queued meanwhile.
    void pause();
    void restart();
    // Drops every queued sample: each buffer not yet done is done.
    void reset();
    // Resets and takes the voice off the mixer.
    void close();

    // The buffers that became done since the last call, in the order written.
    int32_t takeDone();

    // Makes every later open fail, as a machine without a wave output.
    static void injectOpenFailure(bool fail);

private:
    // Room for the four half-second buffers of a movie, with some to spare.
    static constexpr int32_t kCapacityFrames = 3 * 44100;

    TAudioMixer& mixer_;
    TStreamVoice voice_{kCapacityFrames};
    bool open_ = false;
    uint64_t writtenFrames_ = 0;  // frames written since open
    std::deque<uint64_t> ends_;   // for each buffer not yet done: writtenFrames_ after it
};
