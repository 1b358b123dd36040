/*
 * Answers the command state's questions from the game and passes carried pictures to the cursor.
 * Persons are mapped to their adapters, whose panels supply the two bags.
 */
#include "engine/GameCommandStateServices.h"

#include "engine/CursorManager.h"
#include "engine/Game.h"
#include "engine/PersonAdapter.h"

TPersonElement* TGameCommandStateServices::currentPersonElement() {
    return TPersonAdapter::personOf(game_.getCurrentPerson());
}

TBag* TGameCommandStateServices::interfacePanelOf(TPersonElement& person) {
    TPersonAdapter* adapter = TPersonAdapter::adapterOf(game_, person);
    // The pointer leads to a panel reached through the adapter and gives the caller no ownership.
    return adapter ? &adapter->panels().getInterfacePanel() : nullptr;
}

TBag* TGameCommandStateServices::itemPanelOf(TPersonElement& person) {
    TPersonAdapter* adapter = TPersonAdapter::adapterOf(game_, person);
    return adapter ? &adapter->panels().getItemPanel() : nullptr;
}

TScreenView* TGameCommandStateServices::screenView() { return &game_.getScreenView(); }

TSceneElement* TGameCommandStateServices::findElement(const TDataRef& record) { return game_.findElement(record); }

void TGameCommandStateServices::setCarriedItem(const TSpriteDef& picture) {
    // Without a cursor the picture is dropped silently, while the command state still keeps its
    // item.
    if (cursor_) cursor_->setCarriedItem(picture);
}

void TGameCommandStateServices::clearCarriedItem() {
    if (cursor_) cursor_->clearCarriedItem();
}
