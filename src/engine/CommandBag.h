#pragma once

#include "store/DataRef.h"

// The command panel of the current person as the scene elements change it.
class TCommandBag {
public:
    virtual ~TCommandBag() = default;

    // The Button record of the selected command; null when none is selected.
    virtual TDataRef selectedCommand() const = 0;
    // Selects the bag's standard command.
    virtual void selectStandardCommand() = 0;
};
