#pragma once

#include "store/DataRef.h"

// One key action of the game: the action that a key's release runs.
struct TKeyAction {
    // The action's ActionExecutionType: a virtual-key code.
    int keyCode = 0;
    // It fires also while a dialog or a main text is shown (a part is "next text page").
    bool alwaysActive = false;
    TDataRef action;
};
