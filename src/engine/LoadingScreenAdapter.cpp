/*
 * Remembers the sound manager, then has the wrapped screen load.
 */
#include "engine/LoadingScreenAdapter.h"

void TLoadingScreenAdapter::load(const TLoadingDescription& description, TSoundManager* sounds) {
    sounds_ = sounds;
    screen_.load(description, sounds);
}

