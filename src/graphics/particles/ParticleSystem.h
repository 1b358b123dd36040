#pragma once

#include <memory>
#include <vector>

class TDataRef;
class TParticleEmitter;
class TSprite;

// A particle effect at run time, made from a ParticleContainer record: a camera and one
// emitter per linked Particle record, each with a texture sprite of its own (entry i of the
// textures belongs to emitter i). Its owner steps it once per 25 ms of elapsed time, sets the
// camera's x and y shift and has the renderer draw it.
class TParticleSystem {
public:
    static constexpr float kDefaultCameraZ = -3.0f;
    static constexpr float kDefaultZoom = 0.6666667f;

    TParticleSystem();
    ~TParticleSystem();
    TParticleSystem(const TParticleSystem&) = delete;
    TParticleSystem& operator=(const TParticleSystem&) = delete;

    // Deletes every emitter and texture sprite.
    void clear();
    // Replaces the emitters with those of the container's Particle records, in list order, each
    // pre-rolled by the container's lead time; the camera takes the container's z and zoom, and
    // keeps its x and y. False, emptied, for a null reference. An emitter whose record cannot be
    // loaded stays empty, and a texture that cannot be loaded leaves its sprite without picture.
    bool load(const TDataRef& container);
    // One 25 ms step of every emitter in order.
    bool step();

    int getEmitterCount() const { return static_cast<int>(emitters_.size()); }
    TParticleEmitter& getEmitter(int index) { return *emitters_[index]; }
    TSprite& getTexture(int index) { return *textures_[index]; }

    // The camera, read and written directly by the owner (x and y) and the back ends.
    float cameraX = 0.0f;
    float cameraY = 0.0f;
    float cameraZ = kDefaultCameraZ;
    float zoom = kDefaultZoom;

private:
    void addEmitter(const TDataRef& record, const TDataRef& container);

    std::vector<std::unique_ptr<TParticleEmitter>> emitters_;
    std::vector<std::unique_ptr<TSprite>> textures_;
};
