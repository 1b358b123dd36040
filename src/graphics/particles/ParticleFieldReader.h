#pragma once

#include <cstdint>

#include "store/DataRef.h"

// Reads the fields of a Particle or ParticleContainer record in the form the simulation can
// use safely: game files may hold any number, and a single NaN or infinity would spread to
// every particle. Floats are finite and within +-kFloatLimit, far beyond any real effect.
class TParticleFieldReader {
public:
    static constexpr float kFloatLimit = 1.0e6f;

    explicit TParticleFieldReader(const TDataRef& record) : record_(record) {}

    int getInt(int fieldId) const { return record_.getInt(fieldId); }
    // True, with value set, when the field holds low to high; value untouched otherwise.
    bool getChoice(int fieldId, int low, int high, int& value) const;
    // NaN reads as 0; the rest is clamped to +-kFloatLimit.
    float getFloat(int fieldId) const;
    // A field of whole degrees in radians.
    float getRadians(int fieldId) const;
    // A colour value (red in the low byte) as a particle word (red in bits 16 to 23).
    std::uint32_t getParticleColour(int fieldId) const;
    // The field's list when it has exactly length entries (each read like getFloat), else
    // length entries of fallback.
    void getCurve(int fieldId, float fallback, float* curve, int length) const;

private:
    TDataRef record_;
};
