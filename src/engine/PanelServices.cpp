/*
 * Answers what panels and bags ask by passing it on to the game, the cursor or the command state;
 * the last two may be null, and requests meant for them are then dropped. Bags and person elements
 * go through TPersonAdapter first, which finds the panel or adapter that belongs to them in the
 * game.
 */
#include "engine/PanelServices.h"

#include "engine/CursorManager.h"
#include "engine/Game.h"
#include "engine/GameCommandState.h"
#include "engine/PersonAdapter.h"

void TPanelServices::showCommandCursor(const TDataRef& button) {
    if (cursor_) cursor_->selectCursorKeepingState(button.getId().objectId, false);
}

void TPanelServices::commandSelected() { game_.refreshCommandState(); }

void TPanelServices::setPanels(TBag* interfacePanel, TBag* inventoryPanel) {
    game_.setPanels(TPersonAdapter::panelOf(game_, interfacePanel), TPersonAdapter::panelOf(game_, inventoryPanel));
}

void TPanelServices::updatePanels() { game_.updatePanels(game_.getScreenView().isMenuMode()); }

void TPanelServices::resetPointer() { game_.resetPointerState(); }

TPoint TPanelServices::mousePosition() const { return game_.getMousePosition(); }

void TPanelServices::setHoverRect(const TRect& rect) { game_.setHoverRect(rect); }

void TPanelServices::clearHoverRect() { game_.clearHoverRect(); }

void TPanelServices::forgetElementOf(const TDataRef& record) {
    if (commandState_) commandState_->forgetElementOf(record);
}

TPersonPanels* TPanelServices::panelsOf(TPersonElement& person) {
    // A person without an adapter gives null, so callers have to check the answer.
    TPersonAdapter* adapter = TPersonAdapter::adapterOf(game_, person);
    return adapter ? &adapter->panels() : nullptr;
}
