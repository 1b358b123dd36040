#pragma once

#include "base/Point.h"
#include "store/DataRef.h"

// The persons of the game as the interpreter asks about them.
class TPersonDirectory {
public:
    virtual ~TPersonDirectory() = default;

    // The Person record of the current person; null when the game has none.
    virtual TDataRef currentPerson() const = 0;
    // The Person record of the person element whose record is person; the current person's for
    // an empty reference or one that no person has.
    virtual TDataRef findPerson(const TDataRef& person) const = 0;
    // The Screen record the person is on; null when unknown.
    virtual TDataRef screenOf(const TDataRef& person) const = 0;
    // Ends the animation the person plays on command (both end flags set).
    virtual void endCommandedAnimation(const TDataRef& person) = 0;
    // Places the person on screen at point (scene pixels) facing direction (degrees; -1 keeps
    // its direction).
    virtual void placeOnScreen(const TDataRef& person, TPoint point, int direction, const TDataRef& screen) = 0;
    // Every person completes its walk at once.
    virtual void finishAllWalking() = 0;
};
