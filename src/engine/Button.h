#pragma once

#include "engine/SceneElement.h"
#include "graphics/Sprite.h"

// A button of a panel (a Button record): its polygon, an active and an inactive picture, and
// its ButtonActions. It reacts to nothing by default.
class TButton : public TSceneElement {
public:
    explicit TButton(const TDataRef& button);

    // Deactivating releases both pictures.
    void setActive(bool active) override;
    // The active picture shows while highlighted.
    void setHighlighted(bool highlighted) override;
    void releaseImages() override;
    void getActions(TDataRefList& out) const override;

private:
    TSprite activeSprite_;
    TSprite inactiveSprite_;
};

// Where a panel shows one of its items; never drawn.
class TItemSlot : public TButton {
public:
    using TButton::TButton;
};

// A button that only runs its actions.
class TPlainButton : public TButton {
public:
    using TButton::TButton;
};

// Scrolls the items of the person's item panel, whichever panel it sits in.
class TScrollButton : public TButton {
public:
    TScrollButton(const TDataRef& button, bool scrollsUp) : TButton(button), scrollsUp_(scrollsUp) {}

    void handleCommand(TCommandState& state, TEngineContext& engine) override;
    bool scrollsUp() const { return scrollsUp_; }

private:
    bool scrollsUp_;
};

// Selects its command before its actions run.
class TCommandButton : public TButton {
public:
    explicit TCommandButton(const TDataRef& button);

    void handleCommand(TCommandState& state, TEngineContext& engine) override;
    // The button is the standard command of its Bag record.
    bool isStandard() const { return isStandard_; }

private:
    bool isStandard_;
};
