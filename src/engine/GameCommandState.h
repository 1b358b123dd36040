#pragma once

#include <string>

#include "engine/CommandState.h"

class TBag;
class TCommandStateServices;
class TEngineContext;
class TSceneElement;
class TScreenView;
struct THitOptions;

// The command a person performs on arrival, remembered when it sets out.
struct TCommandSnapshot {
    int eventKind = 0;
    TDataRef command;
    TDataRef item;
    bool itemPicked = false;
    TPersonElement* person = nullptr;
    TScreenView* screenView = nullptr;
    TBag* bag = nullptr;
    TBag* itemBag = nullptr;
};

// The controller's record of what the next mouse event means: the selected command, the item
// chosen or carried for it, the element under the mouse, a remembered element and the command
// remembered for a person's arrival. It builds the hover text and the hit options.
class TGameCommandState : public TCommandState {
public:
    TGameCommandState(TEngineContext& engine, TCommandStateServices& services);

    // The event kind of the host's click kind (0 left up, 1 right up, 3 double, 4 long press).
    static int eventKindOfClick(int clickKind);

    int eventKind() const override { return eventKind_; }
    TDataRef screen() const override;
    TPersonElement* person() override { return person_; }
    TCommandBag* bag() override;
    TDataRef command() const override { return command_; }
    TDataRef item() const override { return item_; }
    bool itemPicked() const override { return itemPicked_; }
    void clearItem() override { item_ = TDataRef(); }
    // Also stops the cursor's carried picture.
    void dropPickedItem() override;
    void setEventKind(int kind) override { eventKind_ = kind; }
    void setItem(const TDataRef& item, bool picked) override;
    TCommandBag* itemBag() override;
    void carryItemPicture(const TSpriteDef& picture) override;

    // Takes the current person (when on the shown screen), its panels and command again.
    void refresh();
    // The element under the mouse handles the event.
    void handleEvent(int kind);
    // Sends leave to the old element and enter to the new one, on copies of the state.
    void setElementUnderMouse(TSceneElement* element);
    void forgetElementUnderMouse() { elementUnderMouse_ = nullptr; }
    void forgetElementOf(const TDataRef& record);
    bool hasNoElementUnderMouse() const;
    TDataRef getElementUnderMouseRecord() const;
    TSceneElement* getElementUnderMouse() const { return elementUnderMouse_; }
    // A click here only walks there: a walkable element with the standard command, nothing carried.
    bool clickWalksToPoint() const;

    void rememberDestination();
    void replayDestination(TSceneElement* element);
    // The remembered command is performed when its person arrives at the object.
    void arriveAt(const TPersonElement& person, const TDataRef& object);
    const TCommandSnapshot& getDestination() const { return destination_; }

    void rememberElement() { rememberedElement_ = elementUnderMouse_; }
    void clickRememberedElement();
    void forgetRememberedElement() { rememberedElement_ = nullptr; }
    TSceneElement* getRememberedElement() const { return rememberedElement_; }

    // "Use key with door"; empty on a menu screen.
    std::string getActionText() const;
    void getHitOptions(THitOptions& options) const;

    // The destination and the remembered element in the game's root record.
    void storeState() const;
    void restoreState();

private:
    TGameCommandState(const TGameCommandState&) = default;
    bool onMenu() const;

    TEngineContext& engine_;
    TCommandStateServices& services_;
    int eventKind_ = 0;
    TDataRef command_;
    TDataRef item_;
    bool itemPicked_ = false;
    TPersonElement* person_ = nullptr;
    TScreenView* screenView_ = nullptr;
    TBag* bag_ = nullptr;
    TBag* itemBag_ = nullptr;
    TCommandSnapshot destination_;
    TSceneElement* elementUnderMouse_ = nullptr;
    TSceneElement* rememberedElement_ = nullptr;
};
