#pragma once

#include "store/DataRef.h"

// What a panel asks of the game when its command changes. The game controller implements it.
class TBagServices {
public:
    virtual ~TBagServices() = default;

    // The cursor assigned to the Button record shows, keeping its active or inactive frames.
    virtual void showCommandCursor(const TDataRef& button) = 0;
    // The command state takes the person's panels and command again.
    virtual void commandSelected() = 0;
};
