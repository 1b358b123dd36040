#pragma once

#include <cstdint>

// The runtime library's pseudo-random generator as the game data uses it: rand() with its
// range 0..32767, seeded with the wall clock in seconds. One process-wide instance drives
// game ids, random values, frames, delays and comments; tests install one with a fixed clock.
class TRandom {
public:
    static constexpr int kMax = 32767;

    virtual ~TRandom() = default;

    // Seconds since the epoch, as time(NULL) answers them.
    virtual int64_t currentSeconds() const;
    // srand(time(NULL)).
    void seedWithTime() { seed(static_cast<uint32_t>(currentSeconds())); }
    // srand(value).
    void seed(uint32_t value) { state_ = value; }
    // rand(): the next number from 0 to kMax.
    int next();

private:
    uint32_t state_ = 1;
};

// The generator in use.
TRandom& currentRandom();
// Installs random (borrowed: it must outlive its use); nullptr restores the system one.
void setRandom(TRandom* random);
