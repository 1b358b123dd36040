/*
 * Lets the controller drive the game's command state through the TControllerCommandState
 * interface. Most calls pass straight to the one state_ held here; reset, rereadElementUnderMouse
 * and hitOptions combine or convert its calls.
 */
#pragma once

#include "engine/ControllerCommandState.h"
#include "engine/GameCommandState.h"

// The controller's command state as the game's command state keeps it.
class TCommandStateAdapter : public TControllerCommandState {
public:
    TCommandStateAdapter(TEngineContext& engine, TCommandStateServices& services) : state_(engine, services) {}

    // Gives access to the same object the overrides work on, so changes made through it show in
    // them at once. The reference is valid only while the adapter lives.
    TGameCommandState& state() { return state_; }

    void setElementUnderMouse(TSceneElement* element) override { state_.setElementUnderMouse(element); }
    TSceneElement* elementUnderMouse() const override { return state_.getElementUnderMouse(); }
    std::string actionText() override { return state_.getActionText(); }
    void handleEvent(int eventKind) override { state_.handleEvent(eventKind); }
    // Only puts the picked item back, whereas reset also refreshes the state and forgets the
    // elements.
    void dropCarriedItem() override { state_.dropPickedItem(); }
    bool walksWithStandardCommand() const override { return state_.clickWalksToPoint(); }
    void refresh() override { state_.refresh(); }
    void reset() override;
    void rereadElementUnderMouse() override;
    THitOptions hitOptions() const override;
    TDataRef selectedCommand() const override { return state_.command(); }
    void storeState() const override { state_.storeState(); }
    void restoreState() override { state_.restoreState(); }
    void rememberElement() override { state_.rememberElement(); }
    void clickRememberedElement() override { state_.clickRememberedElement(); }
    void forgetRememberedElement() override { state_.forgetRememberedElement(); }

private:
    TGameCommandState state_;
};
