#pragma once

#include "engine/BagServices.h"
#include "engine/PersonPanelServices.h"

class TCursorManager;
class TGame;
class TGameCommandState;

// What the persons' panels and their bags ask of the game, answered from the controller, the
// cursor (null: none) and the command state (null: none).
class TPanelServices : public TBagServices, public TPersonPanelServices {
public:
    TPanelServices(TGame& game, TCursorManager* cursor) : game_(game), cursor_(cursor) {}

    void setCommandState(TGameCommandState* commandState) { commandState_ = commandState; }

    void showCommandCursor(const TDataRef& button) override;
    void commandSelected() override;

    void setPanels(TBag* interfacePanel, TBag* inventoryPanel) override;
    void updatePanels() override;
    void resetPointer() override;
    TPoint mousePosition() const override;
    void setHoverRect(const TRect& rect) override;
    void clearHoverRect() override;
    void forgetElementOf(const TDataRef& record) override;
    TPersonPanels* panelsOf(TPersonElement& person) override;

private:
    TGame& game_;
    TCursorManager* cursor_;
    TGameCommandState* commandState_ = nullptr;
};
