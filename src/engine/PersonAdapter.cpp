#include "engine/PersonAdapter.h"

#include "engine/Game.h"

TPersonAdapter::TPersonAdapter(const TDataRef& person, const TDataRef& screen, TGame& game,
                               TPersonServices& services)
    : game_(game), person_(person, screen, game.getEngine(), services) {
    person_.init();
}

TPerson* TPersonAdapter::personOf(TGamePerson* person) {
    auto* adapter = dynamic_cast<TPersonAdapter*>(person);
    return adapter ? &adapter->person_ : nullptr;
}

void TPersonAdapter::placeOn(const TDataRef& screen, TPoint position, int direction) {
    person_.placeOnScreen(screen, position, direction);
}

void TPersonAdapter::makeCurrent() { game_.setPanels(nullptr, nullptr); }

TRect TPersonAdapter::layoutPanels(TPoint window, bool, bool) { return TRect{0, 0, window.x - 1, window.y - 1}; }

void TPersonAdapter::endCommandedAnimation() {
    if (person_.isPlayingCommandedAnimation()) person_.endAnimation(true, true);
}

// The live texts know who speaks: they make their speakers on this screen talk again.
void TPersonAdapter::resumeTalking() { game_.getEngine().texts().resumeTalkingOnScreen(person_.getScreen()); }
