#pragma once

#include "engine/ActionLists.h"
#include "store/ObjectId.h"

class TClock;
class TGameServices;
class TRandom;

// The state that lives beside the game controller for the whole run: the running actions,
// the current language, and the clock and random generator every timer and roll uses.
// The game owns one; each test makes a fresh one.
class TEngineContext {
public:
    // Installs clock and random for the context's life when given (borrowed), and restores the
    // previous ones after it.
    explicit TEngineContext(TGameServices& game, const TClock* clock = nullptr, TRandom* random = nullptr);
    ~TEngineContext();
    TEngineContext(const TEngineContext&) = delete;
    TEngineContext& operator=(const TEngineContext&) = delete;

    TGameServices& game() { return game_; }
    TActionLists& actions() { return actions_; }

    // The id of the current Language record; the null id until one is set.
    const TObjectId& language() const { return language_; }
    void setLanguage(const TObjectId& language) { language_ = language; }

private:
    TGameServices& game_;
    const TClock* previousClock_;
    TRandom* previousRandom_;
    // Made after the clock is installed: its stopwatch starts on that clock.
    TActionLists actions_;
    TObjectId language_;
};
