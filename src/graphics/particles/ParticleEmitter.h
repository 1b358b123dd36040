#pragma once

#include <cstdint>
#include <memory>

#include "graphics/particles/Matrix3.h"
#include "graphics/particles/ParticleRecord.h"
#include "graphics/particles/RadixSort.h"
#include "graphics/particles/Vector3.h"

class TDataRef;
class TParticleFieldReader;

// One particle effect of a ParticleContainer: particles emitted from a point or a box into a
// cone around a direction, simulated in steps of 25 ms (moved, pulled by a force, aged, coloured,
// sized and given texture tiles along curves over their life). The live particles are the first
// getLiveCount() records of getParticles() (see ParticleRecord.h); the back ends draw them.
class TParticleEmitter {
public:
    static constexpr int kCurveLength = 100;
    static constexpr int kStages = 4;
    // Beyond this many particles an emitter stays empty: no back end draws more than a few
    // thousand, and game data must not make the player allocate without bound.
    static constexpr int kMaxCapacity = 1 << 20;
    // The longest pre-roll at load, in seconds of lead time (40 steps each).
    static constexpr int kMaxLeadTime = 60;

    enum TShape { kNoShape = 0, kPointShape = 1, kBoxShape = 2 };
    enum TForceType { kConstantForce = 0, kDistanceForce = 1, kRadialForce = 2 };

    // What the simulation keeps beside each particle record (7 words).
    struct TState {
        TVector3 velocity;
        std::int32_t lifeLeft = 0;   // steps
        std::int32_t lifeTotal = 0;  // steps, at least 1
        std::uint32_t baseColour = 0;
        float baseSize = 0.0f;
    };

    TParticleEmitter();
    ~TParticleEmitter();
    TParticleEmitter(const TParticleEmitter&) = delete;
    TParticleEmitter& operator=(const TParticleEmitter&) = delete;

    // Takes the settings of a Particle record and pre-rolls the effect by the lead time of
    // container (1 + lead time x 40 steps). False, nothing changed, for a null record. Values
    // that the simulation cannot use are brought into range (see the clamping notes in the code).
    bool load(const TDataRef& record, const TDataRef& container);
    // The same with the record's parent as the container.
    bool load(const TDataRef& record);
    // Room for capacity particles of type (0 to 3), none alive; reseeds the random generator.
    // A negative capacity counts as 0, and so does any capacity for another type; one beyond
    // kMaxCapacity or without memory leaves the emitter empty, logged.
    void createBuffers(int capacity, int type);
    void freeBuffers();
    // Angles in radians; the direction is a unit vector.
    void setPointEmitter(const TVector3& position, const TVector3& direction, float coneX, float coneY);
    void setBoxEmitter(const TVector3& cornerA, const TVector3& cornerB, const TVector3& direction, float coneX,
                       float coneY);
    // The orientation becomes the rotation that turns +z onto the unit vector direction.
    void computeOrientation(const TVector3& direction);
    // 25 ms of the effect: update, remove the dead, emit, and sort by depth (material mode 0).
    // Always true.
    bool step();

    // The word offsets of the live records in increasing z (sorted now when the count
    // changed); null while the emitter has no room for particles.
    const int* getDepthOrder();
    int getLiveCount() const { return liveCount_; }
    int getCapacity() const { return capacity_; }
    // 0 points, 1 textured quads, 2 lines, 3 blended tiles.
    int getParticleType() const { return particleType_; }
    int getFloatsPerParticle() const { return floatsPerParticle_; }
    const std::uint32_t* getParticles() const { return particles_.get(); }
    const std::uint32_t* getParticle(int index) const { return particles_.get() + index * floatsPerParticle_; }
    const TState& getState(int index) const { return states_[index]; }
    // 0 alpha-blended and depth-sorted, 1 additive, 2 inverse destination colour.
    int getMaterialMode() const { return materialMode_; }
    // The texture's grid of tiles, at least 1 x 1.
    int getTilesAcross() const { return tilesAcross_; }
    int getTilesDown() const { return tilesDown_; }
    // A tile's width over its height; the back end that draws the emitter sets it.
    float getTileAspect() const { return tileAspect_; }
    void setTileAspect(float aspect) { tileAspect_ = aspect; }
    int getShape() const { return shape_; }
    const TMatrix3& getOrientation() const { return orientation_; }

private:
    void loadKinds(const TParticleFieldReader& fields);
    void loadShape(const TParticleFieldReader& fields);
    void loadRanges(const TParticleFieldReader& fields);
    void loadForce(const TParticleFieldReader& fields);
    void loadCurves(const TParticleFieldReader& fields);
    void preRoll(const TDataRef& container);

    void updateParticles(int highestTile);
    bool updateParticle(int index, int highestTile);
    void applyForce(TState& state, const TVector3& position) const;
    void emitParticles(int highestTile);
    void emitParticle(int index, int highestTile);
    TVector3 emissionPosition();
    std::uint32_t stagedColour(std::uint32_t baseColour, int ageIndex) const;
    void applyTileRule(std::uint32_t* record, int ageIndex, int highestTile) const;
    void sortByDepth();
    int highestTileInUse() const;
    std::uint32_t* record(int index) { return particles_.get() + index * floatsPerParticle_; }

    float accumulator_ = 0.0f;
    TVector3 position_;
    TVector3 boxMinimum_;
    TVector3 boxMaximum_;
    TVector3 boxExtent_;
    TVector3 direction_{0.0f, 1.0f, 0.0f};
    float coneX_ = 0.0f;
    float coneY_ = 0.0f;
    TMatrix3 orientation_ = TMatrix3::identity();
    TRadixSort sorter_;
    int tilesAcross_ = 1;
    int tilesDown_ = 1;
    int highestTile_ = -1;
    int shape_ = kNoShape;
    int particleType_ = 0;
    int forceType_ = kConstantForce;
    int materialMode_ = 0;
    std::unique_ptr<std::uint32_t[]> particles_;
    int floatsPerParticle_ = floatsPerParticle(0);
    std::unique_ptr<TState[]> states_;
    int capacity_ = 0;
    int liveCount_ = 0;
    float emissionRate_ = 0.0f;
    TVector3 forcePosition_;
    TVector3 forceVector_{0.0f, -1.0f, 0.0f};
    float forceRotationX_ = 0.0f;
    float forceRotationZ_ = 0.0f;
    float forceStrength_ = 0.0f;
    float forceBlend_ = 0.999f;
    float minimumSize_ = 0.03f;
    float maximumSize_ = 0.3f;
    float tileAspect_ = 1.0f;
    float minimumSpeed_ = 0.0f;
    float maximumSpeed_ = 0.0f;
    int minimumLife_ = 0;
    int maximumLife_ = 0;
    std::uint32_t minimumColour_ = 0;
    std::uint32_t maximumColour_ = 0;
    int activeStages_ = 1;
    std::uint32_t stageColours_[kStages] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    float colourCurves_[kStages][kCurveLength] = {};
    float sizeCurve_[kCurveLength];
    float tileCurve_[kCurveLength] = {};
};
