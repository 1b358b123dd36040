/*
 * Sends a sound's id through the window's queue, as the message's last argument.
 */
#include "shell/QueueSoundPoster.h"

#include "platform/window/WindowMessages.h"

void TQueueSoundPoster::postSoundEvent(int32_t soundId) {
    queue_.post(window_, kWmGraphEvent, 0, soundId);
}
