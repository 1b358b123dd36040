#include "schema/Random.h"

#include <ctime>

namespace {

// The linear congruential generator of the C runtime the games were made with, so that a
// seed gives the same sequence there and here.
constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

TRandom& systemRandom() {
    static TRandom random;
    return random;
}

TRandom* installed = nullptr;

}  // namespace

int64_t TRandom::currentSeconds() const {
    return static_cast<int64_t>(std::time(nullptr));
}

int TRandom::next() {
    state_ = state_ * kMultiplier + kIncrement;
    return static_cast<int>((state_ >> 16) & kMax);
}

TRandom& currentRandom() {
    return installed != nullptr ? *installed : systemRandom();
}

void setRandom(TRandom* random) {
    installed = random;
}
