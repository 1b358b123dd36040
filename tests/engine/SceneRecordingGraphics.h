#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "SnapshotGraphics.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleSystem.h"

// The recording renderer that also records its scenes, fades, snapshots and particle draws.
// Like a Direct3D device it refuses a second beginScene while a scene is open; a fade ends and
// presents it.
// The frame it keeps at makeSnapshot is one of the shade the frames have then.
class TSceneRecordingGraphics : public TRecordingGraphics {
public:
    // What a particle draw found: the camera shift, the sprites drawn before it and the live
    // particles of the first emitter.
    struct TParticleDraw {
        TParticleSystem* system;
        float cameraX;
        float cameraY;
        std::size_t spritesBefore;
        int live;
    };

    std::vector<std::string> events;
    std::vector<TParticleDraw> particleDraws;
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
    bool drawParticleSystem(TParticleSystem& system, int flag) override {
        events.push_back("drawParticleSystem " + std::to_string(flag));
        const int live = system.getEmitterCount() > 0 ? system.getEmitter(0).getLiveCount() : 0;
        particleDraws.push_back({&system, system.cameraX, system.cameraY, draws.size(), live});
        return true;
    }
    void makeSnapshot() override {
        events.push_back("makeSnapshot");
        keptShade = frameShade;
    }
    void freeSnapshot() override {
        events.push_back("freeSnapshot");
        keptShade = -1;
    }
    void snapshotToPicture(TSprite& sprite) override {
        if (keptShade >= 0) fillSnapshot(sprite, 320, 240, static_cast<uint8_t>(keptShade), 0, 0);
    }

    // The red of the frames drawn now; that of the frame kept, -1 for none.
    int frameShade = 0;
    int keptShade = -1;
};
