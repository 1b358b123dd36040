#pragma once

#include "base/Point.h"
#include "base/Rect.h"
#include "store/DataRef.h"

class TBag;
class TPersonElement;
class TPersonPanels;

// What a person's panels ask of the game: the panels shown, the pointer state, the host's
// mouse and hover-text rectangle, and the panels of other persons. The controller implements it.
class TPersonPanelServices {
public:
    virtual ~TPersonPanelServices() = default;

    // The panels become the ones drawn around the screen view.
    virtual void setPanels(TBag* interfacePanel, TBag* inventoryPanel) = 0;
    // The screen view and the panels are laid out again.
    virtual void updatePanels() = 0;
    // Clears the hover text and resets the command state.
    virtual void resetPointer() = 0;
    virtual TPoint mousePosition() const = 0;
    // The command text line is centred in rect (window pixels); cleared, it follows the mouse.
    virtual void setHoverRect(const TRect& rect) = 0;
    virtual void clearHoverRect() = 0;
    // The command state forgets the element under the mouse when it shows record.
    virtual void forgetElementOf(const TDataRef& record) = 0;
    // The panels of the person; null when it has none.
    virtual TPersonPanels* panelsOf(TPersonElement& person) = 0;
};
