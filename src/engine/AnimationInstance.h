#pragma once

#include "store/DataRef.h"

// One running animation as the elements that show it see it. The running-animation list owns
// every instance; elements only point at them.
class TAnimationInstance {
public:
    virtual ~TAnimationInstance() = default;

    // The Animation record it plays.
    virtual TDataRef record() const = 0;
    // True when it has a frame to show now.
    virtual bool hasFrame() const = 0;
    // Draws the current frame.
    virtual void drawFrame() = 0;
    // Every frame takes the scroll-factor offsets (percent).
    virtual void setParallax(int x, int y) = 0;
    // Releases the pictures of its frames.
    virtual void releaseImages() = 0;
    // Removes it from the running animations and deletes it; the caller forgets it.
    virtual void stop() = 0;
};
