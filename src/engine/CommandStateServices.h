#pragma once

#include "store/DataRef.h"

class TBag;
class TPersonElement;
class TSceneElement;
class TScreenView;
class TSpriteDef;

// What the command state asks of the game: the current person and its panels, the screen
// view, the element lookup and the cursor's carried picture. The game controller implements it.
class TCommandStateServices {
public:
    virtual ~TCommandStateServices() = default;

    // The current person's element; null when the game has none.
    virtual TPersonElement* currentPersonElement() = 0;
    // The person's interface panel and the panel that shows its items.
    virtual TBag* interfacePanelOf(TPersonElement& person) = 0;
    virtual TBag* itemPanelOf(TPersonElement& person) = 0;
    virtual TScreenView* screenView() = 0;
    // The element of the record on the screen, in the panels or among the persons; null when none.
    virtual TSceneElement* findElement(const TDataRef& record) = 0;
    // The cursor carries the picture (an empty one: nothing).
    virtual void setCarriedItem(const TSpriteDef& picture) = 0;
    virtual void clearCarriedItem() = 0;
};
