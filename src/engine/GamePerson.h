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

    // quiet: the walk starts without its walking sound.
    virtual void walkTo(TPoint scenePoint, bool quiet) = 0;
    // Walks to the Objects record's position and remembers it as its destination, with no
    // command to perform on arrival.
    virtual void walkToObject(const TDataRef& object, bool quiet) = 0;
    virtual bool isWalking() const = 0;
    virtual void finishWalk() = 0;
    virtual void stopWalking() = 0;
    // It follows target with the follow action and reach.
    virtual void follow(TGamePerson& target, const TDataRef& action, int reach) = 0;
    virtual void stopFollowing() = 0;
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
    // Items are Objects records; an item already held is not added again.
    virtual void addItem(const TDataRef& object) = 0;
    virtual void removeItem(const TDataRef& object) = 0;
    virtual void removeAllItems() = 0;
    // receiver adds every item in order, then this person holds none.
    virtual void giveAllItems(TGamePerson& receiver) = 0;

    // Nothing when outfit is already the current one.
    virtual void setOutfit(const TDataRef& outfit) = 0;
    // Turns to its available direction nearest to degrees.
    virtual void turnTo(int degrees) = 0;
    // The current outfit's speed becomes speed and it walks at it.
    virtual void setSpeed(int speed) = 0;
    virtual void setWalkingSound(const std::string& path) = 0;
    // Its interface (or inventory) becomes the Bag record; null: the panel loses its buttons.
    virtual void setBag(const TDataRef& bag, bool inventory) = 0;
    virtual bool isPanelVisible(bool inventory) const = 0;
    virtual void setPanelVisible(bool inventory, bool visible) = 0;
    // The Animation record it plays on command; null when none.
    virtual TDataRef commandedAnimation() const = 0;
    virtual void playCommandedAnimation(const TDataRef& animation, bool opposite) = 0;

    // Writes its state, panels and items into its record; takes them back after a load.
    virtual void saveState() = 0;
    virtual void restoreState() = 0;

    // The scene element it is on screens.
    virtual TSceneElement& element() = 0;
};
