/*
 * Places a carried item's picture in a panel slot and decides whether a click on the item chooses
 * it, picks it up or runs the usual command handling. Both choices end in the command state's
 * item, which later clicks find already set.
 */
#include "engine/BagItem.h"

#include "engine/ButtonRecords.h"
#include "engine/CommandState.h"
#include "engine/GameServices.h"
#include "schema/XmlIds.h"

namespace {

bool choosesItems(const TDataRef& command) {
    const int type = command.getInt(XmlId::ButtonType);
    return type == 1 || type == 2;
}

bool isItemClick(int kind) {
    return kind == TCommandState::kLeftClick || kind == TCommandState::kDoubleClick ||
           kind == TCommandState::kLongPressRelease;
}

}  // namespace

TBagItem::TBagItem(const TDataRef& object, TGameServices& game) : TSpriteElement(object, game) {
    setInterfaceElement(true);
    setNoDefaultReaction(false);
    setActive(true);
}

TBagItem::~TBagItem() {
    stopCurrentAnimation();
}

// For a rectangle from 10 to 60 and a picture 21 wide, (50 - 21 + 1) >> 1 is 15, so the left edge
// is 25.
void TBagItem::placeInRect(const TRect& rect) {
    TSprite& sprite = objectSprite();
    const int w = sprite.getWidth();
    const int h = sprite.getHeight();
    // Halved by a shift, which rounds down also for pictures larger than the rectangle.
    const TPoint corner{rect.left + ((rect.right - rect.left - w + 1) >> 1),
                        rect.top + ((rect.bottom - rect.top - h + 1) >> 1)};
    sprite.setPosition(corner, -1);
}

void TBagItem::finishCommand(TCommandState& state, bool started, bool applies, bool commandChanged,
                             bool itemUsed, bool personAt, TEngineContext& engine) {
    // Only a click that started nothing, while no item is in use, can choose this one.
    if (!started && state.item().isNull() && isItemClick(state.eventKind())) {
        bool picked = false;
        if (game().gameRoot().getBool(XmlId::GameDragableObjects) && isStandardCommand(state.command())) {
            state.carryItemPicture(objectSprite());
            picked = true;
        }
        if (picked || choosesItems(state.command())) {
            // Returning here keeps the base class from finishing the command, which still waits
            // for its target.
            state.setItem(getObject(), picked);
            return;
        }
    }
    TSceneElement::finishCommand(state, started, applies, commandChanged, itemUsed, personAt, engine);
}
