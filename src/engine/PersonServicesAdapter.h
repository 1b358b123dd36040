#pragma once

#include "engine/PersonServices.h"

class TGame;
class TGameCommandState;

// What the persons ask of the game, answered from the controller, its sound manager, its
// screen view and the command state (null: none, remembered destinations are dropped).
class TPersonServicesAdapter : public TPersonServices {
public:
    explicit TPersonServicesAdapter(TGame& game) : game_(game) {}

    void setCommandState(TGameCommandState* commandState) { commandState_ = commandState; }

    bool hasSoundManager() const override;
    void playSound(const std::string& name, int balance, int volume, bool loop, int mode) override;
    void stopSound(const std::string& name) override;
    int scrollX() const override;
    TPerson* findPersonOrNone(const TDataRef& person) override;
    void rememberDestination() override;
    void arriveAt(TPerson& person, const TDataRef& object) override;
    void replayDestination(TSceneElement& target) override;
    bool isInterfacePanelShown() const override;
    void loadingStep() override;
    void setDefaultFont(const TDataRef& font) override;

private:
    TGame& game_;
    TGameCommandState* commandState_ = nullptr;
};
