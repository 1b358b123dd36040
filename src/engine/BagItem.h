#pragma once

#include "engine/SpriteElement.h"

// The element of an Objects record that a person carries, shown in a slot of a panel. The
// person owns it; panels only point at it.
class TBagItem : public TSpriteElement {
public:
    // Made active, which starts its ObjectAnimation.
    TBagItem(const TDataRef& object, TGameServices& game);
    ~TBagItem() override;

    // Centres the item's picture in the rectangle.
    void placeInRect(const TRect& rect);
    // A click with a command of ButtonType 1 or 2 chooses the item for it; with the standard
    // command and draggable objects it is picked up with the cursor.
    void finishCommand(TCommandState& state, bool started, bool applies, bool commandChanged, bool itemUsed,
                       bool personAt, TEngineContext& engine) override;
};
