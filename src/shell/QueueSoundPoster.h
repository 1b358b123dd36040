#pragma once

#include "platform/media/SoundEventPoster.h"
#include "platform/window/MessageQueue.h"

// Posts the sound graphs' events to the game window as message 32769 with the sound's id;
// safe from any thread, as the queue's post is.
class TQueueSoundPoster : public TSoundEventPoster {
public:
    // queue is borrowed; window is the game window's id.
    TQueueSoundPoster(TMessageQueue& queue, TWindowId window) : queue_(queue), window_(window) {}
    void postSoundEvent(int32_t soundId) override;

private:
    TMessageQueue& queue_;
    TWindowId window_;
};
