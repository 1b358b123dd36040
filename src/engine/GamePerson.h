#pragma once

#include <string>

#include "base/Point.h"
#include "base/Rect.h"
#include "store/DataRef.h"

class TGamePanel;
class TSceneElement;

// A runtime person as the controller drives it. The persons implement it.
class TGamePerson {
public:
    virtual ~TGamePerson() = default;

    // The Person record.
    virtual TDataRef record() const = 0;
    // The Screen record it stands on.
    virtual TDataRef screen() const = 0;
    // Scene pixels (its feet); (-1,-1) when not placed.
    virtual TPoint position() const = 0;
    // The scaled height of its current picture; 0 without one.
    virtual int pictureHeight() const = 0;
    // Places it on screen at position facing direction (degrees).
    virtual void placeOn(const TDataRef& screen, TPoint position, int direction) = 0;
    // It becomes the current person: it shows its panels through the controller's setPanels.
    virtual void makeCurrent() = 0;
    virtual TGamePanel* interfacePanel() = 0;
    virtual TGamePanel* inventoryPanel() = 0;
    // Lays its shown panels out in the window and answers the screen view's rectangle.
    virtual TRect layoutPanels(TPoint window, bool interfaceShown, bool inventoryShown) = 0;

    virtual void walkTo(TPoint scenePoint) = 0;
    virtual bool isWalking() const = 0;
    virtual void finishWalk() = 0;
    virtual void idleStep() = 0;
    virtual void walkStep() = 0;
    virtual void tick() = 0;
    virtual void endCommandedAnimation() = 0;
    // Shows its talking animation again when it speaks a live text and stands.
    virtual void resumeTalking() = 0;
    virtual void releaseImages() = 0;
    // Its walking sound's file name ("" without one) and volume at its scale.
    virtual std::string walkingSound() const = 0;
    virtual int walkingVolume() const = 0;
    // The scene element it is on screens.
    virtual TSceneElement& element() = 0;
};
