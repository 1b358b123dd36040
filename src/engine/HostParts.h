#pragma once

#include <memory>

#include "engine/HostCursor.h"
#include "engine/HostLoadingScreen.h"
#include "engine/HostMovie.h"
#include "media/SoundManager.h"

class THostPlatform;

// What the game host is made with. A part left null is missing: what needs it does nothing.
struct THostParts {
    // Borrowed; outlives the host.
    THostPlatform* platform = nullptr;
    std::unique_ptr<THostCursor> cursor;
    std::unique_ptr<THostLoadingScreen> loadingScreen;
    // Not yet initialised; the host initialises it on the window.
    std::unique_ptr<TSoundManager> sounds;
    std::unique_ptr<THostMovie> movie;
};
