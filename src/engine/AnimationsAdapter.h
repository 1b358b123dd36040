#pragma once

#include "engine/ElementLookup.h"
#include "engine/GameAnimations.h"

class TGame;

// The engine's running animations as the controller ticks and hands them out; it finds the
// owners of deleted animations among the controller's elements.
class TAnimationsAdapter : public TGameAnimations, public TElementLookup {
public:
    explicit TAnimationsAdapter(TGame& game);
    ~TAnimationsAdapter() override;

    void stopAnimation(const TDataRef& animation) override;
    TAnimationInstance* startAnimation(const TDataRef& animation, TSceneElement& owner) override;
    void tick() override;
    void attachTo(TSceneElement& element) override;
    void dropScreenAnimations() override;
    void pause() override;
    void resume() override;
    void clear() override;
    void store() const override;
    void restore(TDataDocument& document) override;

    TSceneElement* findElement(const TDataRef& record) override;

private:
    TGame& game_;
};
