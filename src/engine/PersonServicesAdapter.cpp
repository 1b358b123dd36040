/*
 * Answers the persons' requests by forwarding them to the game, its sound manager, screen view and
 * fonts, or to the command state. The sound manager and the command state may both be null, in
 * which case sounds and remembered destinations are silently dropped, so persons need no checks of
 * their own.
 */
#include "engine/PersonServicesAdapter.h"

#include "engine/Game.h"
#include "engine/GameCommandState.h"
#include "engine/PersonAdapter.h"

bool TPersonServicesAdapter::hasSoundManager() const { return game_.getSoundManager() != nullptr; }

void TPersonServicesAdapter::playSound(const std::string& name, int balance, int volume, bool loop, int mode) {
    // The manager is asked for anew on each call instead of being kept, so one that appears or
    // goes later is respected.
    if (TSoundManager* sounds = game_.getSoundManager()) sounds->play(name, balance, volume, loop, mode);
}

void TPersonServicesAdapter::stopSound(const std::string& name) {
    if (TSoundManager* sounds = game_.getSoundManager()) sounds->stop(name);
}

int TPersonServicesAdapter::scrollX() const { return game_.getScreenView().getScroll().x; }

TPerson* TPersonServicesAdapter::findPersonOrNone(const TDataRef& person) {
    return TPersonAdapter::personOf(game_.findPersonOrNone(person));
}

void TPersonServicesAdapter::rememberDestination() {
    if (commandState_) commandState_->rememberDestination();
}

void TPersonServicesAdapter::arriveAt(TPerson& person, const TDataRef& object) {
    if (commandState_) commandState_->arriveAt(person, object);
}

void TPersonServicesAdapter::replayDestination(TSceneElement& target) {
    if (commandState_) commandState_->replayDestination(&target);
}

bool TPersonServicesAdapter::isInterfacePanelShown() const { return game_.shownInterfacePanel() != nullptr; }

void TPersonServicesAdapter::loadingStep() { game_.loadingStep(); }

void TPersonServicesAdapter::setDefaultFont(const TDataRef& font) { game_.fonts().setDefaultFont(font); }
