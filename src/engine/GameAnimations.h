#pragma once

#include "engine/AnimationControl.h"

class TDataDocument;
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
    // One AnimationsSave record per finite, unfinished animation that is not a fixture's.
    virtual void store() const = 0;
    // Replaces the animations by those of the document's AnimationsSave records.
    virtual void restore(TDataDocument& document) = 0;
};
