#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/media/SoundEventPoster.h"

// Records the sound ids posted from any thread; a test waits for them.
class TRecordingEventPoster : public TSoundEventPoster {
public:
    void postSoundEvent(int32_t soundId) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ids_.push_back(soundId);
        posted_.notify_all();
    }

    // Waits until count ids have been posted (or the timeout passed); answers them.
    std::vector<int32_t> waitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mutex_);
        posted_.wait_for(lock, timeout, [&] { return ids_.size() >= count; });
        return ids_;
    }
    std::vector<int32_t> ids() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ids_;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<int32_t> ids_;
};
