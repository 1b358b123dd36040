#pragma once

#include <string>
#include <vector>

#include "graphics/RecordingGraphics.h"

// The recording renderer that also records its scenes, fades and snapshots. Like a Direct3D
// device it refuses a second beginScene while a scene is open; a fade ends and presents it.
class TSceneRecordingGraphics : public TRecordingGraphics {
public:
    std::vector<std::string> events;
    bool sceneOpen = false;

    bool beginScene() override {
        events.push_back("beginScene");
        if (sceneOpen) return false;
        sceneOpen = true;
        return true;
    }
    bool endScene(TWindowFrame*) override {
        events.push_back("endScene");
        sceneOpen = false;
        return true;
    }
    bool fadeIn(double milliseconds) override {
        events.push_back("fadeIn " + std::to_string(static_cast<int>(milliseconds)));
        sceneOpen = false;
        return true;
    }
    void makeSnapshot() override { events.push_back("makeSnapshot"); }
    void freeSnapshot() override { events.push_back("freeSnapshot"); }
};
