#pragma once

#include "store/DataRef.h"

class TSceneElement;

// Finds the scene element that shows a record: the game controller answers for the screen
// view's objects, the persons and the panels.
class TElementLookup {
public:
    virtual ~TElementLookup() = default;

    // The element of the record (borrowed); null when none shows it.
    virtual TSceneElement* findElement(const TDataRef& record) = 0;
};
