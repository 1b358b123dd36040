#pragma once

#include <cstdint>

// The particle systems' own pseudo-random generator: a linear congruential generator whose
// sequence the effects were tuned with. One process-wide instance is shared by all emitters;
// tests install their own and set its seed, or fix the clock that reseeding reads.
class TParticleRandom {
public:
    // Seed := the process clock in milliseconds.
    void reseedRandom();
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t getSeed() const { return seed_; }
    // The next number from 0 to 65535.
    int nextRandom();
    // (n x nextRandom) >> 16: from 0 to n - 1 for a positive n, from n to 0 for a negative one.
    int randomInt(int n);
    // nextRandom x x / 65536: from 0 up to, not including, a positive x.
    float randomFloat(float x);

private:
    std::uint32_t seed_ = 0;
};

// The generator in use.
TParticleRandom& currentParticleRandom();
// Installs random (borrowed: it must outlive its use); nullptr restores the process-wide one.
void setParticleRandom(TParticleRandom* random);
