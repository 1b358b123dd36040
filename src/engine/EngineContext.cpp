/*
 * Swaps the current clock and random generator for the life of a context. Each install helper
 * reads the current one before replacing it, and null replaces nothing; nested contexts must
 * therefore end in reverse order.
 */
#include "engine/EngineContext.h"

#include "platform/time/Clock.h"
#include "schema/Random.h"

namespace {

const TClock* install(const TClock* clock) {
    const TClock* previous = &currentClock();
    if (clock) setClock(clock);
    return previous;
}

TRandom* install(TRandom* random) {
    TRandom* previous = &currentRandom();
    if (random) setRandom(random);
    return previous;
}

}  // namespace

TEngineContext::TEngineContext(TGameServices& game, const TClock* clock, TRandom* random)
    : game_(game), previousClock_(install(clock)), previousRandom_(install(random)) {}

TEngineContext::~TEngineContext() {
    setClock(previousClock_);
    setRandom(previousRandom_);
}
