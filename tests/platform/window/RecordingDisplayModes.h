#pragma once

#include <vector>

#include "platform/window/DisplayModes.h"

// Display modes for tests: a set desktop mode and mode-change answer, and every change and
// restore asked for.
class TRecordingDisplayModes : public TDisplayModes {
public:
    struct TChange {
        TWindowFrame* window;
        int width;
        int height;
    };

    bool getCurrentMode(TDisplayMode& mode) override {
        mode = desktop;
        return hasDesktop;
    }
    bool changeMode(TWindowFrame& window, int width, int height) override {
        changes.push_back({&window, width, height});
        return changeSucceeds;
    }
    void restoreMode() override { ++restores; }

    TDisplayMode desktop{1920, 1080, 32, 60};
    bool hasDesktop = true;
    bool changeSucceeds = true;
    std::vector<TChange> changes;
    int restores = 0;
};
