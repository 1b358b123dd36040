#pragma once

#include "engine/SceneParticles.h"
#include "engine/SpriteElement.h"

class TView;

// One object of the current screen: its polygon, position and draw-order key, its scroll
// factor (parallax), its particle effect, walkable flag and the direction a person takes before
// it. It starts active when its condition, exclusive-or its negate flag, holds.
class TScreenObject : public TSpriteElement {
public:
    // screenView is the view the object is shown in; its scroll moves the parallax.
    TScreenObject(const TDataRef& record, TGameServices& game, const TView& screenView);

    // Activation loads the particle effect again; the animation it starts takes the object's
    // parallax. Deactivation keeps the effect's state.
    void setActive(bool active) override;
    // The sprite or animation, then the particle effect of an active object.
    void draw() override;
    void orientPerson(TPersonElement& person) override;
    // Only when objects may be hit; a parallax object is tested where the scroll left it.
    bool hitTest(TPoint p, const THitOptions& options) const override;
    bool isWalkable() const override;

    bool hasParallax() const { return hasParallax_; }
    TPoint parallax() const { return TPoint{parallaxX_, parallaxY_}; }

private:
    const TView& screenView_;
    bool hasParticles_;
    // Its clock runs from construction, also while the object is inactive.
    TSceneParticles particles_;
    bool hasParallax_;
    int parallaxX_;
    int parallaxY_;
};

// An Object record is shown when its ObjectCondition (empty: true) differs from its
// ObjectConditionNegate.
bool objectConditionHolds(const TDataRef& record);
