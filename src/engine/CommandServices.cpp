/*
 * Answers the lookups shared by commands and command state by passing them to the game, the person
 * adapters and the cursor.
 */
#include "engine/CommandServices.h"

#include "engine/CursorManager.h"
#include "engine/Game.h"
#include "engine/PersonAdapter.h"

TPersonElement* TCommandServices::currentPersonElement() {
    return TPersonAdapter::personOf(game_.getCurrentPerson());
}

TBag* TCommandServices::interfacePanelOf(TPersonElement& person) {
    // A person without an adapter has no panels, so the result is null and callers must test it.
    TPersonAdapter* adapter = TPersonAdapter::adapterOf(game_, person);
    return adapter ? &adapter->panels().getInterfacePanel() : nullptr;
}

TBag* TCommandServices::itemPanelOf(TPersonElement& person) {
    TPersonAdapter* adapter = TPersonAdapter::adapterOf(game_, person);
    return adapter ? &adapter->panels().getItemPanel() : nullptr;
}

TScreenView* TCommandServices::screenView() { return &game_.getScreenView(); }

TSceneElement* TCommandServices::findElement(const TDataRef& record) { return game_.findElement(record); }

void TCommandServices::setCarriedItem(const TSpriteDef& picture) {
    // Without a cursor the request is dropped silently.
    if (cursor_) cursor_->setCarriedItem(picture);
}

void TCommandServices::clearCarriedItem() {
    if (cursor_) cursor_->clearCarriedItem();
}
