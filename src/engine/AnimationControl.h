#pragma once

#include "store/DataRef.h"

class TAnimationInstance;
class TSceneElement;

// The running animations as the interpreter stops them.
class TAnimationControl {
public:
    virtual ~TAnimationControl() = default;

    // Stops the running animation of the Animation record; nothing when it does not run.
    virtual void stopAnimation(const TDataRef& animation) = 0;
    // Starts the Animation record for owner; the instance stays the running animations'.
    // Null when none starts (for instance because it already runs).
    virtual TAnimationInstance* startAnimation(const TDataRef& animation, TSceneElement& owner) = 0;
};
