#pragma once

#include "engine/GamePerson.h"
#include "engine/Person.h"

class TGame;

// A person of the game as the controller drives it.
class TPersonAdapter : public TGamePerson {
public:
    TPersonAdapter(const TDataRef& person, const TDataRef& screen, TGame& game, TPersonServices& services);

    // The person behind one the controller holds; null for none or another kind.
    static TPerson* personOf(TGamePerson* person);

    TPerson& person() { return person_; }

    TDataRef record() const override { return person_.getObject(); }
    TDataRef screen() const override { return person_.getScreen(); }
    TPoint position() const override { return person_.getPosition(); }
    int pictureHeight() const override { return person_.getPictureSize().y; }
    void placeOn(const TDataRef& screen, TPoint position, int direction) override;
    void makeCurrent() override;
    // Persons have no panels of their own here yet: the controller draws none.
    TGamePanel* interfacePanel() override { return nullptr; }
    TGamePanel* inventoryPanel() override { return nullptr; }
    TRect layoutPanels(TPoint window, bool interfaceShown, bool inventoryShown) override;

    void walkTo(TPoint scenePoint) override { person_.walkTo(scenePoint, false); }
    bool isWalking() const override { return person_.isWalking(); }
    void finishWalk() override { person_.finishWalk(); }
    void idleStep() override { person_.idleStep(); }
    void walkStep() override { person_.walkStep(); }
    void tick() override { person_.tick(); }
    void endCommandedAnimation() override;
    void resumeTalking() override;
    void releaseImages() override { person_.releaseImages(); }
    std::string walkingSound() const override { return person_.getWalkingSound(); }
    int walkingVolume() const override { return person_.getScale(); }
    TSceneElement& element() override { return person_; }

private:
    TGame& game_;
    TPerson person_;
};
