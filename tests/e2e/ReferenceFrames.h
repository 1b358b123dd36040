#pragma once

#include <functional>
#include <string>

#include "e2e/Frame.h"

// The frames the player's window is expected to show at fixed points of a game, kept shrunk as
// PNG files in one directory. Comparing shrunk frames with a tolerance lets both renderers, each
// with its own rounding, match the same recording, and lets a few moving pixels pass.
class TReferenceFrames {
public:
    // The share of a frame's pixels that may differ from its reference.
    static constexpr double kDifferingShare = 0.005;

    // When recording, each awaited frame is written instead of compared. A frame matches its
    // reference when no more than differingShare of its pixels differ.
    TReferenceFrames(std::string directory, bool recording, double differingShare = kDifferingShare);

    // Grabs frames (shrunk, as the references are) until one matches the reference called
    // name, or, when recording, until they have changed from the frame awaited before and then
    // hold still, and records the frame then (at the end of the time, when they never
    // changed). Answers the frame that did; an empty frame when none did within seconds, the
    // last one grabbed being written to failedFile for a look.
    TFrame await(const std::function<TFrame()>& grab, const std::string& name, int seconds,
                 const std::string& failedFile);

    // The size every reference has: the game's window shrunk by kShrink.
    static TFrame shrunk(const TFrame& window);
    // Whether two shrunk frames show the same within the tolerance.
    static bool alike(const TFrame& a, const TFrame& b, double differingShare = kDifferingShare);

private:
    static constexpr int kShrink = 4;
    std::string fileOf(const std::string& name) const { return directory_ + "/" + name + ".png"; }
    TFrame record(const std::function<TFrame()>& grab, const std::string& name, int seconds);

    std::string directory_;
    bool recording_;
    double differingShare_;
    TFrame previous_;  // the frame awaited last
};
