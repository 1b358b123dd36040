#pragma once

#include "store/DataRef.h"

// The running animations as the interpreter stops them.
class TAnimationControl {
public:
    virtual ~TAnimationControl() = default;

    // Stops the running animation of the Animation record; nothing when it does not run.
    virtual void stopAnimation(const TDataRef& animation) = 0;
};
