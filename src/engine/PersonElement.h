#pragma once

#include "engine/SceneElement.h"

// A person as the scene elements send it about.
class TPersonElement : public TSceneElement {
public:
    using TSceneElement::TSceneElement;

    // Walks to the element of the record; with performCommand set, performs the remembered
    // command on arrival.
    virtual void walkToObject(const TDataRef& record, bool performCommand, bool immediately) = 0;
    // Says a random comment of the current comment set.
    virtual void sayRandomComment() = 0;
    // Turns to the direction (degrees, 90 up, 180 left, 270 down, 360 right).
    virtual void turnTo(int direction) = 0;
};
