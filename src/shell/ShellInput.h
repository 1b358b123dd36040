#pragma once

#include <cstdint>
#include <optional>

#include "base/Stopwatch.h"

// The input and loop state of the game window, shared by its procedure and the main loop.
struct TShellInput {
    // Once set, the main loop ends after its pass and window size changes are ignored.
    bool quitFlag = false;
    // From a left press until its release or until the holding event was sent.
    bool leftButtonHeld = false;
    // Restarted at every left press.
    TStopwatch holdStopwatch;
    // Started when the window procedure first runs; restarted at every short left release.
    std::optional<TStopwatch> doubleClickStopwatch;
    // The game's hold time in ms; -1 when the game has none.
    std::int32_t holdTime = -1;

    // The left button is down at least the hold time (signed comparison).
    bool holdTimeReached() const { return holdStopwatch.elapsed() >= holdTime; }
};
