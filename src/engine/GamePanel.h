#pragma once

#include "base/Point.h"
#include "store/DataRef.h"

class TSceneElement;

// An interface or inventory panel of a person as the controller uses it (window pixels).
// The bag implements it.
class TGamePanel {
public:
    virtual ~TGamePanel() = default;

    // The Bag record.
    virtual TDataRef record() const = 0;
    virtual bool containsPoint(TPoint point) const = 0;
    // The element at the point; null when none.
    virtual TSceneElement* elementAt(TPoint point) const = 0;
    // The element showing the record; null when none.
    virtual TSceneElement* findElement(const TDataRef& record) const = 0;
    virtual void draw() = 0;
    virtual void selectStandardCommand() = 0;
    // Selects the command of the Button record.
    virtual void selectCommand(const TDataRef& button) = 0;
    // Selects the command button after the selected one, wrapping around.
    virtual void selectNextCommand() = 0;
    // The Button record of the selected command; null when none.
    virtual TDataRef selectedCommand() const = 0;
    virtual void deactivateElements() = 0;
};
