#pragma once

#include "engine/ActionLists.h"
#include "engine/LiveTexts.h"
#include "engine/PersonClocks.h"
#include "engine/RunningAnimations.h"
#include "store/ObjectId.h"

class TClock;
class TGameServices;
class TRandom;

// The state that lives beside the game controller for the whole run: the running actions and
// animations, the live speech texts, the persons' shared timers, the current language, and
// the clock and random generator every timer and roll uses.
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
    TRunningAnimations& animations() { return animations_; }
    TPersonClocks& personClocks() { return personClocks_; }
    // The live background speech texts.
    TLiveTexts& texts() { return texts_; }

    // The id of the current Language record; the null id until one is set.
    const TObjectId& language() const { return language_; }
    void setLanguage(const TObjectId& language) { language_ = language; }

private:
    TGameServices& game_;
    const TClock* previousClock_;
    TRandom* previousRandom_;
    // Made after the clock is installed: their stopwatches start on that clock.
    TActionLists actions_;
    TRunningAnimations animations_;
    TPersonClocks personClocks_;
    TLiveTexts texts_;
    TObjectId language_;
};
