#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphics/particles/ParticleColour.h"
#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleRandom.h"
#include "graphics/particles/TruncateToInt.h"

namespace {

// Distances below this count as this much, so that a force never divides by zero.
constexpr float kNearestForceDistance = 0.1f;

TVector3 readPosition(const std::uint32_t* record) {
    return {wordToFloat(record[ParticleWord::X]), wordToFloat(record[ParticleWord::Y]),
            wordToFloat(record[ParticleWord::Z])};
}

void writeVector(std::uint32_t* words, const TVector3& v) {
    words[0] = floatToWord(v.x);
    words[1] = floatToWord(v.y);
    words[2] = floatToWord(v.z);
}

void writeTile(std::uint32_t* words, int tile, int tilesAcross) {
    words[0] = floatToWord(static_cast<float>(tile % tilesAcross));
    words[1] = floatToWord(static_cast<float>(tile / tilesAcross));
}

float forceDistance(const TVector3& offset) {
    const float distance = length(offset);
    return distance >= kNearestForceDistance ? distance : kNearestForceDistance;
}

// (life total - life left + 1) x 99 / life total: 1 at the first update of a long life, 99 at
// its last; wide enough for any life and kept inside the curves.
int ageIndex(std::int32_t lifeTotal, std::int32_t lifeLeft) {
    const std::int64_t total = std::max<std::int32_t>(lifeTotal, 1);
    const std::int64_t index = (total - lifeLeft + 1) * (TParticleEmitter::kCurveLength - 1) / total;
    return static_cast<int>(std::clamp<std::int64_t>(index, 0, TParticleEmitter::kCurveLength - 1));
}

}  // namespace

bool TParticleEmitter::step() {
    const int highestTile = highestTileInUse();
    updateParticles(highestTile);
    emitParticles(highestTile);
    if (materialMode_ == 0) {
        sorter_.resize(capacity_, liveCount_, floatsPerParticle_);
        sortByDepth();
    }
    return true;
}

// The last tile of the grid unless the record names one inside it.
int TParticleEmitter::highestTileInUse() const {
    const std::int64_t tiles = std::int64_t(tilesAcross_) * tilesDown_;
    const int last = static_cast<int>(std::min<std::int64_t>(tiles, std::numeric_limits<int>::max())) - 1;
    return highestTile_ < 0 || highestTile_ > last ? last : highestTile_;
}

// A dead particle's slot takes the last live particle, which is then updated in this step too.
void TParticleEmitter::updateParticles(int highestTile) {
    int i = 0;
    while (i < liveCount_) {
        if (updateParticle(i, highestTile)) {
            ++i;
            continue;
        }
        --liveCount_;
        if (i == liveCount_) return;
        std::copy_n(record(liveCount_), floatsPerParticle_, record(i));
        states_[i] = states_[liveCount_];
    }
}

// One particle's step; false when it has died.
bool TParticleEmitter::updateParticle(int index, int highestTile) {
    std::uint32_t* p = record(index);
    TState& state = states_[index];
    if (particleType_ == 2) std::copy_n(p + ParticleWord::X, 3, p + ParticleWord::SecondX);
    const TVector3 position = readPosition(p) + state.velocity;
    writeVector(p + ParticleWord::X, position);
    applyForce(state, position);
    const std::int32_t lifeLeft = state.lifeLeft;
    state.lifeLeft = lifeLeft - 1;
    const int age = ageIndex(state.lifeTotal, lifeLeft);
    p[ParticleWord::Colour] = stagedColour(state.baseColour, age);
    p[ParticleWord::Size] = floatToWord(sizeCurve_[age] * state.baseSize);
    if (particleType_ == 3) applyTileRule(p, age, highestTile);
    return state.lifeLeft > 0;
}

void TParticleEmitter::applyForce(TState& state, const TVector3& position) const {
    TVector3 force;
    switch (forceType_) {
    case kConstantForce:
        force = forceVector_;
        break;
    case kDistanceForce:
        force = forceVector_ / forceDistance(position - forcePosition_);
        break;
    case kRadialForce: {
        const TVector3 offset = position - forcePosition_;
        const float distance = forceDistance(offset);
        force = (offset / distance) * forceStrength_ / distance;
        break;
    }
    default:
        return;
    }
    state.velocity = state.velocity * forceBlend_ + force * (1.0f - forceBlend_);
}

std::uint32_t TParticleEmitter::stagedColour(std::uint32_t baseColour, int ageIndex) const {
    std::uint32_t colour = baseColour;
    for (int j = 0; j < activeStages_; ++j) colour = lerpColour(stageColours_[j], colour, colourCurves_[j][ageIndex]);
    return colour;
}

// The tile curve picks a point between two neighbouring tiles of the grid; the blend factor
// says how far towards the second one. Curve values outside 0..1 stay on the grid's ends.
void TParticleEmitter::applyTileRule(std::uint32_t* p, int ageIndex, int highestTile) const {
    const float highest = static_cast<float>(highestTile);
    const float t = std::clamp(highest * tileCurve_[ageIndex], 0.0f, highest);
    const int k = std::min(truncateToInt(t), highestTile);
    const std::uint32_t blendByte = static_cast<std::uint32_t>(std::clamp(truncateToInt((t - k) * 255.0f), 0, 255));
    p[ParticleWord::Blend] = blendByte * 0x01010101u;
    writeTile(p + ParticleWord::FirstTileX, k, tilesAcross_);
    writeTile(p + ParticleWord::SecondTileX, k >= highestTile ? k : k + 1, tilesAcross_);
}

void TParticleEmitter::emitParticles(int highestTile) {
    const float wanted = emissionRate_ + accumulator_;
    const int whole = truncateToInt(wanted);
    accumulator_ = wanted - static_cast<float>(whole);
    for (int emitted = 0; emitted < whole && liveCount_ < capacity_; ++emitted) {
        emitParticle(liveCount_, highestTile);
        ++liveCount_;
    }
}

void TParticleEmitter::emitParticle(int index, int highestTile) {
    TParticleRandom& random = currentParticleRandom();
    std::uint32_t* p = record(index);
    TState& state = states_[index];
    const float ax = random.randomFloat(coneX_) - coneX_ / 2.0f;
    const float ay = random.randomFloat(coneY_) - coneY_ / 2.0f;
    const float c = random.randomFloat(1.0f);
    const float speed = minimumSpeed_ + random.randomFloat(maximumSpeed_ - minimumSpeed_);
    state.velocity = orientation_ * rotateY(rotateX(TVector3{0.0f, 0.0f, speed}, ax), ay);
    const TVector3 position = emissionPosition();
    writeVector(p + ParticleWord::X, position);
    state.baseSize = minimumSize_ + random.randomFloat(maximumSize_ - minimumSize_);
    p[ParticleWord::Size] = floatToWord(state.baseSize * sizeCurve_[0]);
    state.baseColour = lerpColour(minimumColour_, maximumColour_, c);
    p[ParticleWord::Colour] = stagedColour(state.baseColour, 0);
    if (particleType_ == 1) writeTile(p + ParticleWord::TileX, random.randomInt(highestTile + 1), tilesAcross_);
    if (particleType_ == 2) writeVector(p + ParticleWord::SecondX, position);
    if (particleType_ == 3) applyTileRule(p, 0, highestTile);
    // The difference wraps around like the 32-bit original; the sum is kept to whole steps.
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(maximumLife_) -
                                                 static_cast<std::uint32_t>(minimumLife_));
    const std::int64_t life = std::int64_t(minimumLife_) + random.randomInt(range);
    state.lifeTotal = static_cast<std::int32_t>(std::clamp<std::int64_t>(life, 1, std::numeric_limits<int>::max()));
    state.lifeLeft = state.lifeTotal;
}

// A box is filled at random, z first, then y, then x; a point emits from itself; an emitter
// without a shape from the origin.
TVector3 TParticleEmitter::emissionPosition() {
    TParticleRandom& random = currentParticleRandom();
    switch (shape_) {
    case kPointShape:
        return position_;
    case kBoxShape: {
        TVector3 position;
        position.z = boxMinimum_.z + random.randomFloat(boxExtent_.z);
        position.y = boxMinimum_.y + random.randomFloat(boxExtent_.y);
        position.x = boxMinimum_.x + random.randomFloat(boxExtent_.x);
        return position;
    }
    default:
        return {};
    }
}
