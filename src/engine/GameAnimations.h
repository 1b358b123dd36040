#pragma once

#include "engine/AnimationControl.h"

class TSceneElement;

// The running animations as the controller ticks, pauses and hands them out. The animations
// implement it.
class TGameAnimations : public TAnimationControl {
public:
    virtual void tick() = 0;
    virtual void attachTo(TSceneElement& element) = 0;
    virtual void dropScreenAnimations() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void clear() = 0;
};
