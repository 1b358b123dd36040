#pragma once

#include "engine/SceneElement.h"

// A save game shown in a save area of a menu screen: its thumbnail and description.
class TSaveSlot : public TSceneElement {
public:
    // The save's number (the N of its file name).
    virtual int getNumber() const = 0;
    // Places the slot in the save area's rectangle (scene pixels).
    virtual void setRect(const TRect& rect) = 0;
};
