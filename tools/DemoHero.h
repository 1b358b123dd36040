#pragma once

#include <string>

#include "store/DataRef.h"

// The demo's hero and what belongs to him: the fonts he speaks in, his interface panel with
// its command and item slots, his walk in four directions, the two conditions of the story
// and his dialog at the well.
struct TDemoHero {
    TDataRef person;
    TDataRef useCommand;  // the interface's one command, also its standard command
    TDataRef textFont;
    TDataRef keyTaken;   // the key lies in the bag (or was used)
    TDataRef chestOpen;  // the key opened the chest
    TDataRef wishes;     // the dialog at the well
};

// Adds the hero to root; his start object is set once the screens exist.
TDemoHero addDemoHero(TDataRef& root, const std::string& directory);
