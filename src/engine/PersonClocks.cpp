/*
 * Draws how long a person may stand idle, as a remainder plus a minimum.
 */
#include "engine/PersonClocks.h"

#include "schema/Random.h"

namespace {

constexpr int32_t kShortestIdle = 10000;
constexpr int32_t kIdleSpread = 30000;

}  // namespace

void TPersonClocks::newIdleDelay() {
    idleDelay = currentRandom().next() % kIdleSpread + kShortestIdle;
}
