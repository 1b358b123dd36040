/*
 * Steps a 32-bit linear congruential seed and scales 16 of its bits to integers and floats, for
 * the installed generator or else a process-wide one created on first use.
 */
#include "graphics/particles/ParticleRandom.h"

#include "platform/time/Clock.h"

namespace {

constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
// Below this, n x nextRandom fits into 32 unsigned bits.
constexpr std::uint32_t kSmallRange = 0x8000;

TParticleRandom& processRandom() {
    static TParticleRandom random;
    return random;
}

TParticleRandom* installed = nullptr;

}  // namespace

void TParticleRandom::reseedRandom() {
    seed_ = currentClock().milliseconds();
}

int TParticleRandom::nextRandom() {
    // Unsigned arithmetic wraps modulo 2^32. From seed 0 the new seed is 2531011, and its bits 10
    // to 25 give 2471.
    seed_ = seed_ * kMultiplier + kIncrement;
    return static_cast<int>((seed_ >> 10) & 0xFFFF);
}

int TParticleRandom::randomInt(int n) {
    const int r = nextRandom();
    // A negative n becomes a large unsigned number and takes the 64-bit path, where the shift
    // rounds down: n = -3 with r = 1 gives -1.
    if (static_cast<std::uint32_t>(n) < kSmallRange) {
        return static_cast<int>((static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(r)) >> 16);
    }
    return static_cast<int>((static_cast<std::int64_t>(n) * r) >> 16);
}

float TParticleRandom::randomFloat(float x) {
    return static_cast<float>(nextRandom()) * x / 65536.0f;
}

TParticleRandom& currentParticleRandom() {
    return installed != nullptr ? *installed : processRandom();
}

void setParticleRandom(TParticleRandom* random) {
    installed = random;
}
