#pragma once

#include "engine/GamePerson.h"
#include "engine/PanelAdapter.h"
#include "engine/Person.h"
#include "engine/PersonPanels.h"

class TGame;

// A person of the game as the controller drives it, with the panels it owns.
class TPersonAdapter : public TGamePerson {
public:
    TPersonAdapter(const TDataRef& person, const TDataRef& screen, TGame& game, TPersonServices& services,
                   TBagServices& bags, TPersonPanelServices& panels);

    // The person behind one the controller holds; null for none or another kind.
    static TPerson* personOf(TGamePerson* person);
    // The controller's person that is the element; null when none is.
    static TPersonAdapter* adapterOf(TGame& game, const TPersonElement& person);
    // The controller's panel that the bag shows; null when it shows no Bag record or no
    // person of the game owns it.
    static TGamePanel* panelOf(TGame& game, const TBag* bag);

    TPerson& person() { return person_; }
    TPersonPanels& panels() { return panels_; }

    TDataRef record() const override { return person_.getObject(); }
    TDataRef screen() const override { return person_.getScreen(); }
    TPoint position() const override { return person_.getPosition(); }
    int pictureHeight() const override { return person_.getPictureSize().y; }
    void placeOn(const TDataRef& screen, TPoint position, int direction) override;
    void makeCurrent() override;
    // Null while the panel shows no Bag record.
    TGamePanel* interfacePanel() override;
    TGamePanel* inventoryPanel() override;
    TRect layoutPanels(TPoint window, bool interfaceShown, bool inventoryShown) override;

    void walkTo(TPoint scenePoint, bool quiet) override { person_.walkTo(scenePoint, quiet); }
    void walkToObject(const TDataRef& object, bool quiet) override { person_.walkToObject(object, false, quiet); }
    bool isWalking() const override { return person_.isWalking(); }
    void finishWalk() override { person_.finishWalk(); }
    void stopWalking() override { person_.stopWalking(); }
    void follow(TGamePerson& target, const TDataRef& action, int reach) override;
    void stopFollowing() override { person_.stopFollowing(); }
    void idleStep() override { person_.idleStep(); }
    void walkStep() override { person_.walkStep(); }
    void tick() override { person_.tick(); }
    void endCommandedAnimation() override;
    void resumeTalking() override;
    void releaseImages() override { person_.releaseImages(); }
    std::string walkingSound() const override { return person_.getWalkingSound(); }
    int walkingVolume() const override { return person_.getScale(); }
    void addItem(const TDataRef& object) override { panels_.addItem(object); }
    void removeItem(const TDataRef& object) override { panels_.removeItem(object); }
    void removeAllItems() override { panels_.removeAllItems(); }
    void giveAllItems(TGamePerson& receiver) override;
    void setOutfit(const TDataRef& outfit) override { person_.setOutfit(outfit, false); }
    void turnTo(int degrees) override { person_.turnTo(degrees); }
    void setSpeed(int speed) override { person_.setSpeed(speed); }
    void setWalkingSound(const std::string& path) override { person_.setWalkingSound(TFilePath(path)); }
    void setBag(const TDataRef& bag, bool inventory) override;
    bool isPanelVisible(bool inventory) const override;
    void setPanelVisible(bool inventory, bool visible) override;
    TDataRef commandedAnimation() const override;
    void playCommandedAnimation(const TDataRef& animation, bool opposite) override;
    void saveState() override;
    void restoreState() override;
    TSceneElement& element() override { return person_; }

private:
    TGame& game_;
    TPerson person_;
    TPersonPanels panels_;
    TPanelAdapter interface_;
    TPanelAdapter inventory_;
};
