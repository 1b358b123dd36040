/*
 * Clamps, range-checks or converts record fields as they are read, with finiteFloat shared by
 * single floats and curve entries so that both keep the same limits.
 */
#include "graphics/particles/ParticleFieldReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/Colour.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

float finiteFloat(float value) {
    // NaN must be caught before the clamp, whose comparisons are false for NaN and would hand it
    // back unchanged. Infinities need no test: they clamp to the limit.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -TParticleFieldReader::kFloatLimit, TParticleFieldReader::kFloatLimit);
}

}  // namespace

bool TParticleFieldReader::getChoice(int fieldId, int low, int high, int& value) const {
    const int stored = record_.getInt(fieldId);
    if (stored < low || stored > high) return false;
    value = stored;
    return true;
}

float TParticleFieldReader::getFloat(int fieldId) const {
    return finiteFloat(record_.getFloat(fieldId));
}

float TParticleFieldReader::getRadians(int fieldId) const {
    return static_cast<float>(record_.getInt(fieldId)) * kRadiansPerDegree;
}

std::uint32_t TParticleFieldReader::getParticleColour(int fieldId) const {
    return swapRedBlue(static_cast<std::uint32_t>(record_.getInt(fieldId)));
}

void TParticleFieldReader::getCurve(int fieldId, float fallback, float* curve, int length) const {
    std::vector<float> values;
    // All or nothing: with length 8, a list of 7 gives 8 fallbacks.
    if (record_.getInts(fieldId, values) != length) {
        std::fill_n(curve, length, fallback);
        return;
    }
    std::transform(values.begin(), values.end(), curve, finiteFloat);
}
