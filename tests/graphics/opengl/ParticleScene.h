#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/FilePath.h"
#include "graphics/ParticleTestSupport.h"
#include "graphics/PcxPicture.h"
#include "graphics/Sprite.h"
#include "graphics/particles/ParticleSystem.h"
#include "support/TempDir.h"

// The words of one particle record; those past the type's length are not written.
struct TParticle {
    float x = 0, y = 0, z = 0, size = 0.1f;
    std::uint32_t colour = 0xFFFFFF;
    std::vector<float> rest;  // tile, second point, or blend factor (as bits) and tiles
};

// The blend factor word of a blended-tile record as a float of the rest.
inline float blendWord(std::uint32_t blend) {
    return wordToFloat(blend);
}

// A particle system made from a game of its own, with picture files for its textures, whose
// particles the test places itself.
class TParticleScene {
public:
    static constexpr float kCameraZ = -1.0f;

    // A record for an emitter whose count particles all appear at its first step and neither
    // move nor die while a test runs.
    TDataRef addEmitter(int type, int material, int count, int tilesAcross = 1, int tilesDown = 1) {
        TDataRef record = records_.empty() ? game_.particle : game_.addParticle();
        records_.push_back(record);
        record.setInt(XmlId::PartType, type);
        record.setInt(XmlId::PartMaterialMode, material);
        record.setInt(XmlId::PartTilesX, tilesAcross);
        record.setInt(XmlId::PartTilesY, tilesDown);
        record.setInt(XmlId::PartEmitterType, 0);
        record.setInt(XmlId::PartMaxParticles, count);
        record.setFloat(XmlId::PartPerTime, float(count));
        record.setInt(XmlId::PartMinLife, 100000);
        record.setInt(XmlId::PartMaxLife, 100000);
        record.setInt(XmlId::PartPhiX, 0);
        record.setInt(XmlId::PartPhiY, 0);
        record.setFloat(XmlId::PartMinVelocity, 0.0f);
        record.setFloat(XmlId::PartMaxVelocity, 0.0f);
        record.setFloat(XmlId::PartForceBlend, 1.0f);
        return record;
    }

    // Gives the record a picture file of the colours as its texture.
    void setTexture(TDataRef& record, int width, int height, const std::function<TColour(int, int)>& colour) {
        const std::string name = "texture" + std::to_string(++textures_) + ".pcx";
        const std::string bytes = pcxPicture(width, height, colour);
        record.setPath(XmlId::PartTexture, TFilePath(directory_.write(name, bytes)));
        // A full disk would otherwise show as a texture of the wrong colours.
        if (directory_.read(name) != bytes)
            ADD_FAILURE() << "the texture file " << name << " could not be written";
    }

    // Loads the records into the system, with the camera at (0, 0, kCameraZ) and zoom 1; false
    // unless every emitter and every texture was made.
    bool load() {
        if (!system.load(game_.container) || system.getEmitterCount() != int(records_.size())) return false;
        int pictures = 0;
        for (int i = 0; i < system.getEmitterCount(); ++i)
            pictures += system.getTexture(i).hasPicture() ? 1 : 0;
        if (pictures != textures_) return false;
        system.cameraX = system.cameraY = 0.0f;
        system.cameraZ = kCameraZ;
        system.zoom = 1.0f;
        return true;
    }

    TParticleSystem system;

private:
    TParticleGame game_;
    std::vector<TDataRef> records_;
    TTempDir directory_;
    int textures_ = 0;
};

// Writes particles over the emitter's live records (the emitter has no writer of its own).
inline void writeParticles(TParticleEmitter& emitter, const std::vector<TParticle>& particles) {
    const int words = emitter.getFloatsPerParticle();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const TParticle& p = particles[i];
        auto* record = const_cast<std::uint32_t*>(emitter.getParticle(int(i)));
        const std::uint32_t values[] = {floatToWord(p.x), floatToWord(p.y), floatToWord(p.z),
                                        floatToWord(p.size), p.colour};
        for (int w = 0; w < 5; ++w) record[w] = values[w];
        for (int w = 5; w < words && std::size_t(w - 5) < p.rest.size(); ++w)
            record[w] = floatToWord(p.rest[w - 5]);
    }
}

// Makes the emitter's particles these. A step between two writes sorts the new depths; it keeps
// the positions of still particles, but recomputes their other words.
inline void setParticles(TParticleEmitter& emitter, const std::vector<TParticle>& particles) {
    ASSERT_EQ(emitter.getLiveCount(), int(particles.size()));
    writeParticles(emitter, particles);
    emitter.step();
    writeParticles(emitter, particles);
}
