#pragma once

#include "base/Point.h"
#include "store/DataRef.h"

// The dialog choice box as the controller uses it. The dialog area implements it.
class TGameDialogArea {
public:
    virtual ~TGameDialogArea() = default;

    // True while a dialog is current.
    virtual bool isOpen() const = 0;
    // The current Dialog record; null when none.
    virtual TDataRef dialog() const = 0;
    virtual void start(const TDataRef& dialog) = 0;
    virtual void end() = 0;
    virtual void draw() = 0;
    virtual void mouseMovedTo(TPoint point) = 0;
    virtual void click(TPoint point) = 0;
    // True while a dialog part is under the mouse.
    virtual bool hasPartUnderMouse() const = 0;
};
