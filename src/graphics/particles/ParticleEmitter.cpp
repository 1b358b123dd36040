#include "graphics/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/Log.h"
#include "graphics/particles/ParticleRandom.h"

static_assert(sizeof(TParticleEmitter::TState) == 7 * sizeof(std::uint32_t), "a state record is 7 words");

namespace {

// acos of numerator / denominator; a ratio that rounding pushed past +-1, or that has no value
// (a zero denominator), must not turn the orientation and every particle into NaN.
float safeAcos(float numerator, float denominator) {
    const float ratio = numerator / denominator;
    if (std::isnan(ratio)) return 0.0f;
    return std::acos(std::clamp(ratio, -1.0f, 1.0f));
}

}  // namespace

TParticleEmitter::TParticleEmitter() {
    std::fill(std::begin(sizeCurve_), std::end(sizeCurve_), 1.0f);
}

TParticleEmitter::~TParticleEmitter() = default;

void TParticleEmitter::createBuffers(int capacity, int type) {
    freeBuffers();
    particleType_ = type;
    floatsPerParticle_ = floatsPerParticle(type);
    accumulator_ = 0.0f;
    liveCount_ = 0;
    currentParticleRandom().reseedRandom();
    const int wanted = std::max(capacity, 0);
    // A type without a record layout gets no room at all.
    if (wanted == 0 || floatsPerParticle_ == 0) return;
    if (wanted <= kMaxCapacity) {
        // Zeroed, so that particles of an emitter without a shape start at the origin.
        particles_.reset(new (std::nothrow) std::uint32_t[std::size_t(wanted) * floatsPerParticle_]());
        states_.reset(new (std::nothrow) TState[wanted]);
    }
    if (!particles_ || !states_) {
        logPrintf("TParticleEmitter::createBuffers: no room for %d particles\n", capacity);
        freeBuffers();
        return;
    }
    capacity_ = wanted;
}

void TParticleEmitter::freeBuffers() {
    particles_.reset();
    states_.reset();
    capacity_ = 0;
    liveCount_ = 0;
}

void TParticleEmitter::setPointEmitter(const TVector3& position, const TVector3& direction, float coneX,
                                       float coneY) {
    position_ = position;
    direction_ = direction;
    coneX_ = coneX;
    coneY_ = coneY;
    computeOrientation(direction);
    shape_ = kPointShape;
}

void TParticleEmitter::setBoxEmitter(const TVector3& cornerA, const TVector3& cornerB, const TVector3& direction,
                                     float coneX, float coneY) {
    boxMinimum_ = {std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y), std::min(cornerA.z, cornerB.z)};
    boxMaximum_ = {std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y), std::max(cornerA.z, cornerB.z)};
    boxExtent_ = boxMaximum_ - boxMinimum_;
    direction_ = direction;
    coneX_ = coneX;
    coneY_ = coneY;
    computeOrientation(direction);
    shape_ = kBoxShape;
}

// Turns d onto +z, first about y into the y-z plane, then about x; the orientation is the
// inverse (the transpose) of that rotation.
void TParticleEmitter::computeOrientation(const TVector3& d) {
    TMatrix3 aboutY = TMatrix3::identity();
    TVector3 v = d;
    const float e = std::sqrt(d.z * d.z + d.x * d.x);
    if (e != 0.0f) {
        const float f = safeAcos(d.z, e);
        aboutY = TMatrix3::rotationY(d.x > 0.0f ? f : -f);
        v = aboutY * d;
    }
    const float g = safeAcos(v.z, std::sqrt(v.y * v.y + v.z * v.z));
    const TMatrix3 aboutX = TMatrix3::rotationX(v.y > 0.0f ? -g : g);
    orientation_ = (aboutX * aboutY).transposed();
}

const int* TParticleEmitter::getDepthOrder() {
    if (sorter_.resize(capacity_, liveCount_, floatsPerParticle_)) sortByDepth();
    return sorter_.getRanks();
}

void TParticleEmitter::sortByDepth() {
    if (particles_) sorter_.sort(particles_.get() + ParticleWord::Z, liveCount_);
}
