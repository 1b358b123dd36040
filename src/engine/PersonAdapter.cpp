/*
 * Connects a person on the walk graph and its two panels to the interface through which the game's
 * controller drives persons. Most calls go straight on to the person or to its panel set, and the
 * static lookups lead back from a person element or a bag to the adapter or panel that the
 * controller knows. Lookups and calls that find no match return null or do nothing.
 */
#include "engine/PersonAdapter.h"

#include "engine/Game.h"
#include "schema/XmlIds.h"

namespace {
// A panel without a record counts as no panel, so the controller gets null instead of an empty
// one.
TGamePanel* shown(TPanelAdapter& panel) { return panel.record().isNull() ? nullptr : &panel; }
}  // namespace

// The panel set is built before the two adapters, which take their panels from it; the member
// declaration order must keep it that way.
TPersonAdapter::TPersonAdapter(const TDataRef& person, const TDataRef& screen, TGame& game,
                               TPersonServices& services, TBagServices& bags, TPersonPanelServices& panels)
    : game_(game),
      person_(person, screen, game.getEngine(), services),
      panels_(game.getEngine(), bags, panels, person),
      interface_(panels_.getInterfacePanel()),
      inventory_(panels_.getInventoryPanel()) {
    person_.init();
    panels_.load();
}

// A null argument also ends up as null, since dynamic_cast passes it through.
TPerson* TPersonAdapter::personOf(TGamePerson* person) {
    auto* adapter = dynamic_cast<TPersonAdapter*>(person);
    return adapter ? &adapter->person_ : nullptr;
}

TPersonAdapter* TPersonAdapter::adapterOf(TGame& game, const TPersonElement& person) {
    for (const std::unique_ptr<TGamePerson>& each : game.getPersons()) {
        auto* adapter = dynamic_cast<TPersonAdapter*>(each.get());
        if (adapter && &adapter->person_ == &person) return adapter;
    }
    return nullptr;
}

TGamePanel* TPersonAdapter::panelOf(TGame& game, const TBag* bag) {
    for (const std::unique_ptr<TGamePerson>& each : game.getPersons()) {
        auto* adapter = dynamic_cast<TPersonAdapter*>(each.get());
        if (!adapter) continue;
        // The search ends at the first panel with this bag, even if that panel has no record and
        // the result is null.
        if (&adapter->interface_.bag() == bag) return shown(adapter->interface_);
        if (&adapter->inventory_.bag() == bag) return shown(adapter->inventory_);
    }
    return nullptr;
}

void TPersonAdapter::placeOn(const TDataRef& screen, TPoint position, int direction) {
    person_.placeOnScreen(screen, position, direction);
}

void TPersonAdapter::makeCurrent() { panels_.showPanels(); }

TGamePanel* TPersonAdapter::interfacePanel() { return shown(interface_); }

TGamePanel* TPersonAdapter::inventoryPanel() { return shown(inventory_); }

TRect TPersonAdapter::layoutPanels(TPoint window, bool interfaceShown, bool inventoryShown) {
    int width = window.x;
    int height = window.y;
    int left = 0;
    int top = 0;
    panels_.layoutPanels(interfaceShown, inventoryShown, width, height, left, top);
    // The rectangle includes its right and bottom edges: left 0 and width 800 give right 799.
    return TRect{left, top, left + width - 1, top + height - 1};
}

void TPersonAdapter::endCommandedAnimation() {
    // Talking, standing and random idle animations are left running.
    if (person_.isPlayingCommandedAnimation()) person_.endAnimation(true, true);
}

// The live texts know who speaks: they make their speakers on this screen talk again.
void TPersonAdapter::resumeTalking() { game_.getEngine().texts().resumeTalkingOnScreen(person_.getScreen()); }

void TPersonAdapter::follow(TGamePerson& target, const TDataRef& action, int reach) {
    if (TPerson* other = personOf(&target)) person_.follow(*other, action, reach);
}

void TPersonAdapter::giveAllItems(TGamePerson& receiver) {
    auto* other = dynamic_cast<TPersonAdapter*>(&receiver);
    // Giving to oneself is ignored, as is a receiver of another kind.
    if (other && other != this) panels_.giveAllItems(other->panels_);
}

void TPersonAdapter::setBag(const TDataRef& bag, bool inventory) {
    if (inventory) {
        panels_.setInventoryPanel(bag);
    } else {
        panels_.setInterfacePanel(bag);
    }
}

bool TPersonAdapter::isPanelVisible(bool inventory) const {
    return inventory ? panels_.isInventoryVisible() : panels_.isInterfaceVisible();
}

void TPersonAdapter::setPanelVisible(bool inventory, bool visible) {
    if (inventory) {
        panels_.setInventoryVisible(visible);
    } else {
        panels_.setInterfaceVisible(visible);
    }
}

TDataRef TPersonAdapter::commandedAnimation() const {
    return person_.isPlayingCommandedAnimation() ? person_.getAnimationRecord() : TDataRef();
}

void TPersonAdapter::playCommandedAnimation(const TDataRef& animation, bool opposite) {
    // The kind passed here is what commandedAnimation and endCommandedAnimation later test for.
    person_.playAnimation(animation, TPerson::kCommanded, opposite);
}

void TPersonAdapter::saveState() {
    person_.saveState();
    panels_.saveState();
}

// A person saved without a screen keeps its panels as they are.
void TPersonAdapter::restoreState() {
    person_.restoreState();
    if (!person_.getObject().getLink(XmlId::PersonScreen).isNull()) panels_.restoreState();
}
