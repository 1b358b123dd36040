#pragma once

#include "store/DataRef.h"

// What the player points at and has chosen in the interface.
class TPointerState {
public:
    virtual ~TPointerState() = default;

    // The record (Objects or Persons) of the element under the mouse; null when none.
    virtual TDataRef elementUnderMouseRecord() const = 0;
    // The Button record of the command selected in the current person's interface; null when none.
    virtual TDataRef selectedCommand() const = 0;
    // Clears the hover text and resets the command state.
    virtual void resetPointerState() = 0;
};
