/*
 * Fills an emitter from a data record and then runs it forward, so that it is ready to draw when
 * loading ends. The kinds come first because the particle type decides the size of the buffers.
 * The shape, ranges, force and curves only set fields that the simulation step reads later. The
 * pre-roll therefore has to come last, once all of them and the buffers are in place.
 */
#include <algorithm>

#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleFieldReader.h"
#include "schema/XmlIds.h"

namespace {

// Steps of 25 ms make 40 a second; this has to change together with the emission rates and lives,
// which also count in steps.
constexpr int kStepsPerSecond = 1000 / 25;

}  // namespace

bool TParticleEmitter::load(const TDataRef& record) {
    return load(record, record.getParent());
}

bool TParticleEmitter::load(const TDataRef& record, const TDataRef& container) {
    // Tested before any field is touched, so the emitter keeps its settings and live particles.
    if (record.isNull()) return false;
    const TParticleFieldReader fields(record);
    loadKinds(fields);
    loadShape(fields);
    // Drops the particles of an earlier load. When no room can be made the capacity is 0, the
    // later steps emit nothing, and load still returns true.
    createBuffers(fields.getInt(XmlId::PartMaxParticles), particleType_);
    loadRanges(fields);
    loadForce(fields);
    loadCurves(fields);
    preRoll(container);
    return true;
}

// Kinds outside their ranges keep the emitter's own; a tile grid has at least one tile each way.
void TParticleEmitter::loadKinds(const TParticleFieldReader& fields) {
    fields.getChoice(XmlId::PartMaterialMode, 0, 2, materialMode_);
    tilesAcross_ = std::max(fields.getInt(XmlId::PartTilesX), 1);
    tilesDown_ = std::max(fields.getInt(XmlId::PartTilesY), 1);
    fields.getChoice(XmlId::PartType, 0, 3, particleType_);
}

void TParticleEmitter::loadShape(const TParticleFieldReader& fields) {
    // The turn about x comes before the one about z; swapping them gives another direction.
    const TVector3 up{0.0f, 1.0f, 0.0f};
    const TVector3 direction =
        rotateZ(rotateX(up, fields.getRadians(XmlId::PartRotationX)), fields.getRadians(XmlId::PartRotationZ));
    const float x = fields.getFloat(XmlId::PartXPos);
    const float y = fields.getFloat(XmlId::PartYPos);
    const float coneX = fields.getRadians(XmlId::PartPhiX);
    const float coneY = fields.getRadians(XmlId::PartPhiY);
    // Another emitter type leaves shape, direction and cone as they were; on a new emitter that
    // means no shape, with particles starting at the origin.
    switch (fields.getInt(XmlId::PartEmitterType)) {
    case 0:
        setPointEmitter({x, y, 0.0f}, direction, coneX, coneY);
        break;
    case 1: {
        // The position is the centre of the box: x = 10 with width 4 spans 8 to 12, and the depth
        // lies evenly about z = 0.
        const TVector3 half{fields.getFloat(XmlId::PartEmitterWidth) * 0.5f,
                            fields.getFloat(XmlId::PartEmitterHeight) * 0.5f,
                            fields.getFloat(XmlId::PartEmitterDepth) * 0.5f};
        setBoxEmitter({x - half.x, y - half.y, -half.z}, {x + half.x, y + half.y, half.z}, direction, coneX, coneY);
        break;
    }
    default:
        break;
    }
}

// Rates, sizes, speeds, lives and colours; only stages 0 to 3 exist.
void TParticleEmitter::loadRanges(const TParticleFieldReader& fields) {
    // Particles per step, not per second; the fraction is carried over, so 0.5 emits one particle
    // every second step.
    emissionRate_ = fields.getFloat(XmlId::PartPerTime);
    minimumSize_ = fields.getFloat(XmlId::PartMinSize);
    maximumSize_ = fields.getFloat(XmlId::PartMaxSize);
    minimumSpeed_ = fields.getFloat(XmlId::PartMinVelocity);
    maximumSpeed_ = fields.getFloat(XmlId::PartMaxVelocity);
    // Lives are in steps: 80 lasts two seconds.
    minimumLife_ = fields.getInt(XmlId::PartMinLife);
    maximumLife_ = fields.getInt(XmlId::PartMaxLife);
    minimumColour_ = fields.getParticleColour(XmlId::PartMinColor);
    maximumColour_ = fields.getParticleColour(XmlId::PartMaxColor);
    // The count bounds the loop over the stage arrays, so it must not pass their size; 0 leaves
    // each particle its base colour.
    activeStages_ = std::clamp(fields.getInt(XmlId::PartActiveStages), 0, kStages);
    constexpr int kStageColours[kStages] = {XmlId::PartBlendColor0, XmlId::PartBlendColor1, XmlId::PartBlendColor2,
                                            XmlId::PartBlendColor3};
    for (int j = 0; j < kStages; ++j) stageColours_[j] = fields.getParticleColour(kStageColours[j]);
}

// The force vector is (0, -1, 0) turned about x, then z, times the strength; a blend outside
// 0..1 would make the velocities grow without bound.
void TParticleEmitter::loadForce(const TParticleFieldReader& fields) {
    fields.getChoice(XmlId::PartForceType, kConstantForce, kRadialForce, forceType_);
    forceStrength_ = fields.getFloat(XmlId::PartForceStrength);
    forceRotationX_ = fields.getRadians(XmlId::PartForceRotationX);
    forceRotationZ_ = fields.getRadians(XmlId::PartForceRotationZ);
    const TVector3 down{0.0f, -1.0f, 0.0f};
    // The strength is already in this vector, which the constant and distance forces use; the
    // radial force ignores the vector and takes the strength by itself.
    forceVector_ = rotateZ(rotateX(down, forceRotationX_), forceRotationZ_) * forceStrength_;
    forcePosition_ = {fields.getFloat(XmlId::PartForceXPos), fields.getFloat(XmlId::PartForceYPos),
                      fields.getFloat(XmlId::PartForceZPos)};
    // The share of the old velocity kept in each step: at 0.9 the new one is 0.9 of the old plus
    // 0.1 of the force.
    forceBlend_ = std::clamp(fields.getFloat(XmlId::PartForceBlend), 0.0f, 1.0f);
}

// The control-point lists beside the curves are editing data.
void TParticleEmitter::loadCurves(const TParticleFieldReader& fields) {
    constexpr int kColourCurves[kStages] = {XmlId::PartBlendColorCurve0, XmlId::PartBlendColorCurve1,
                                            XmlId::PartBlendColorCurve2, XmlId::PartBlendColorCurve3};
    // Each curve is indexed by a particle's age, scaled to 0..99, and weighs its stage's colour
    // against the result of the stages before.
    for (int j = 0; j < kStages; ++j) fields.getCurve(kColourCurves[j], 0.0f, colourCurves_[j], kCurveLength);
    fields.getCurve(XmlId::PartBlendSizeCurve, 1.0f, sizeCurve_, kCurveLength);
    // Stored unchecked: each step replaces a negative or too large value by the grid's last tile,
    // 7 for a 4 x 2 grid.
    highestTile_ = fields.getInt(XmlId::PartBlendMaxTile);
    fields.getCurve(XmlId::PartBlendTilesCurve, 1.0f, tileCurve_, kCurveLength);
}

// The effect is shown as if it had run for its lead time already.
void TParticleEmitter::preRoll(const TDataRef& container) {
    // The upper limit bounds the time spent here, at 2401 steps.
    const int leadTime = std::clamp(container.getInt(XmlId::PartLeadTime), 0, kMaxLeadTime);
    // This step runs even without a lead time, so a high enough rate shows particles at once; a
    // lead time of 2 makes 1 + 80 steps.
    step();
    for (int i = 0; i < leadTime * kStepsPerSecond; ++i) step();
}
