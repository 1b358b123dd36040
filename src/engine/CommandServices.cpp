#include "engine/CommandServices.h"

#include "engine/CursorManager.h"
#include "engine/Game.h"
#include "engine/PersonAdapter.h"

TPersonElement* TCommandServices::currentPersonElement() {
    return TPersonAdapter::personOf(game_.getCurrentPerson());
}

TScreenView* TCommandServices::screenView() { return &game_.getScreenView(); }

TSceneElement* TCommandServices::findElement(const TDataRef& record) { return game_.findElement(record); }

void TCommandServices::setCarriedItem(const TSpriteDef& picture) {
    if (cursor_) cursor_->setCarriedItem(picture);
}

void TCommandServices::clearCarriedItem() {
    if (cursor_) cursor_->clearCarriedItem();
}
