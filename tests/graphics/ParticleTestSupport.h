#pragma once

#include <cmath>
#include <vector>

#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleRandom.h"
#include "graphics/particles/ParticleRecord.h"
#include "platform/time/TestClock.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

// A new game with one particle container that owns one Particle record (new-record defaults),
// a particle generator of the test's own and a clock at 0, so every reseed gives seed 0.
class TParticleGame {
public:
    TParticleGame() : clock_(0) {
        setClock(&clock_);
        setParticleRandom(&random);
        TDataRef root = game.getRoot();
        container = game.createObject(TableIndex::ParticleContainers, root, XmlId::ParticleContainerLinks);
        particle = addParticle();
    }
    ~TParticleGame() {
        setParticleRandom(nullptr);
        setClock(nullptr);
    }
    TParticleGame(const TParticleGame&) = delete;
    TParticleGame& operator=(const TParticleGame&) = delete;

    TDataRef addParticle() { return game.createObject(TableIndex::Particles, container, XmlId::ParticleSystemsLinks); }

    // A still emitter: no cone, no speed, no force, no pre-roll beyond its first step, the
    // size curve 0, 1, ..., 99 and sizes 1, so that a particle's size is its age index.
    void makeAgeProbe(TDataRef& record, int capacity, float rate, int life) {
        record.setInt(XmlId::PartMaxParticles, capacity);
        record.setFloat(XmlId::PartPerTime, rate);
        record.setInt(XmlId::PartMinLife, life);
        record.setInt(XmlId::PartMaxLife, life);
        record.setInt(XmlId::PartPhiX, 0);
        record.setInt(XmlId::PartPhiY, 0);
        record.setFloat(XmlId::PartMinVelocity, 0.0f);
        record.setFloat(XmlId::PartMaxVelocity, 0.0f);
        record.setFloat(XmlId::PartForceBlend, 1.0f);
        record.setFloat(XmlId::PartMinSize, 1.0f);
        record.setFloat(XmlId::PartMaxSize, 1.0f);
        std::vector<float> ages(TParticleEmitter::kCurveLength);
        for (int i = 0; i < TParticleEmitter::kCurveLength; ++i) ages[i] = float(i);
        record.setFloats(XmlId::PartBlendSizeCurve, ages);
    }

    TKorvantineAdventure game;
    TDataRef container;
    TDataRef particle;
    TParticleRandom random;

private:
    TTestClock clock_;
};

inline float particleFloat(const TParticleEmitter& emitter, int index, int word) {
    return wordToFloat(emitter.getParticle(index)[word]);
}

// The age index of a particle of an age probe.
inline int particleAge(const TParticleEmitter& emitter, int index) {
    return int(particleFloat(emitter, index, ParticleWord::Size));
}

inline bool emitterIsFinite(const TParticleEmitter& emitter) {
    for (int i = 0; i < emitter.getLiveCount(); ++i) {
        const std::uint32_t* record = emitter.getParticle(i);
        for (int word : {ParticleWord::X, ParticleWord::Y, ParticleWord::Z, ParticleWord::Size}) {
            if (!std::isfinite(wordToFloat(record[word]))) return false;
        }
        const TVector3& v = emitter.getState(i).velocity;
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    }
    return true;
}
