#pragma once

#include <cstdint>

// Where a sound graph reports that it has queued an event: the game window. The shell
// implements it by posting window message 32769 (WM_APP + 1) with lParam = soundId to the
// game's queue; the window procedure then calls TSoundManager::onGraphEvent(soundId) on the
// game's thread, which takes the graph's events. postSoundEvent is called from a graph's
// decoder thread (and from the game's thread): it must be safe to call from any thread,
// return at once and never call back into the sound objects.
class TSoundEventPoster {
public:
    virtual ~TSoundEventPoster() = default;
    // Posts "sound soundId has events queued" (ids count from 1).
    virtual void postSoundEvent(int32_t soundId) = 0;
};
