#pragma once

#include "engine/CommandStateServices.h"

class TCursorManager;
class TGame;

// What the command state asks of the game, answered from the controller and the cursor
// (null: nothing is carried in its place).
class TGameCommandStateServices : public TCommandStateServices {
public:
    TGameCommandStateServices(TGame& game, TCursorManager* cursor) : game_(game), cursor_(cursor) {}

    TPersonElement* currentPersonElement() override;
    // Null for a person the controller does not hold.
    TBag* interfacePanelOf(TPersonElement& person) override;
    TBag* itemPanelOf(TPersonElement& person) override;
    TScreenView* screenView() override;
    TSceneElement* findElement(const TDataRef& record) override;
    void setCarriedItem(const TSpriteDef& picture) override;
    void clearCarriedItem() override;

private:
    TGame& game_;
    TCursorManager* cursor_;
};
