/*
 * Keeps the command, item and elements that give the next mouse event its meaning, and lets the
 * element under the mouse handle that event. refresh rebuilds the person, panels and command from
 * the services, while a picked item, the destination and the two element pointers outlive it. The
 * destination is a snapshot taken by rememberDestination and played back by arriveAt through
 * replayDestination. The elements are held as plain pointers that this class neither creates nor
 * deletes.
 */
#include "engine/GameCommandState.h"

#include "engine/Bag.h"
#include "engine/ButtonRecords.h"
#include "engine/CommandStateServices.h"
#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/PersonElement.h"
#include "engine/ScreenView.h"
#include "engine/SpriteElement.h"
#include "schema/XmlIds.h"
#include "store/SpriteDef.h"

namespace {

// ButtonUse: what the command may be used on.
constexpr int kUseOnAll = 0;
constexpr int kUseOnPersons = 1;
constexpr int kUseOnObjects = 2;

}  // namespace

TGameCommandState::TGameCommandState(TEngineContext& engine, TCommandStateServices& services)
    : engine_(engine), services_(services) {}

int TGameCommandState::eventKindOfClick(int clickKind) {
    switch (clickKind) {
        case 0:
            return kLeftClick;
        case 1:
            return kRightClick;
        case 3:
            return kDoubleClick;
        case 4:
            return kLongPressRelease;
        // Kind 0 is also what refresh sets, so an unlisted click such as 2 counts as no event.
        default:
            return 0;
    }
}

TDataRef TGameCommandState::screen() const {
    return screenView_ ? screenView_->getScreen() : TDataRef();
}

TCommandBag* TGameCommandState::bag() {
    return bag_;
}

TCommandBag* TGameCommandState::itemBag() {
    return itemBag_;
}

void TGameCommandState::carryItemPicture(const TSpriteDef& picture) {
    services_.setCarriedItem(picture);
}

void TGameCommandState::setItem(const TDataRef& item, bool picked) {
    item_ = item;
    itemPicked_ = picked;
}

void TGameCommandState::dropPickedItem() {
    // An item that was chosen but not picked stays as it is, and the cursor is then left alone.
    if (!itemPicked_) return;
    item_ = TDataRef();
    itemPicked_ = false;
    services_.clearCarriedItem();
}

void TGameCommandState::refresh() {
    eventKind_ = 0;
    if (!itemPicked_) item_ = TDataRef();
    person_ = services_.currentPersonElement();
    screenView_ = services_.screenView();
    // screen() reads screenView_, so the view has to be taken before this test. A current person
    // on another screen counts as none, which leaves both panels and the command empty as well.
    if (person_ && engine_.game().screenOf(person_->getObject()) != screen()) person_ = nullptr;
    bag_ = nullptr;
    itemBag_ = nullptr;
    if (person_) {
        bag_ = services_.interfacePanelOf(*person_);
        // A panel without a bag record counts as no panel, so no command is read from it.
        if (bag_ && bag_->getBagRecord().isNull()) bag_ = nullptr;
        itemBag_ = services_.itemPanelOf(*person_);
    }
    command_ = bag_ ? bag_->getSelectedCommandRecord() : TDataRef();
}

void TGameCommandState::handleEvent(int kind) {
    eventKind_ = kind;
    if (elementUnderMouse_) elementUnderMouse_->handleCommand(*this, engine_);
    // The carried item's record was deleted by the event.
    if (itemPicked_ && item_.isNull()) services_.setCarriedItem(TSpriteDef());
}

void TGameCommandState::setElementUnderMouse(TSceneElement* element) {
    if (element == elementUnderMouse_) return;
    // The handlers get a copy, so changes they make to the command or item do not reach this
    // state. Both events share one copy: what the old element changes on leaving is seen by the
    // new one on entering. The services are held by reference, so calls to them through the copy
    // still take effect.
    TGameCommandState copy(*this);
    if (elementUnderMouse_) {
        copy.eventKind_ = kMouseLeaves;
        elementUnderMouse_->handleCommand(copy, engine_);
    }
    if (element) {
        copy.eventKind_ = kMouseEnters;
        element->handleCommand(copy, engine_);
    }
    elementUnderMouse_ = element;
}

void TGameCommandState::forgetElementOf(const TDataRef& record) {
    if (elementUnderMouse_ && elementUnderMouse_->getObject() == record) elementUnderMouse_ = nullptr;
}

bool TGameCommandState::hasNoElementUnderMouse() const {
    return !elementUnderMouse_ || elementUnderMouse_->getObject().isNull();
}

TDataRef TGameCommandState::getElementUnderMouseRecord() const {
    return elementUnderMouse_ ? elementUnderMouse_->getObject() : TDataRef();
}

bool TGameCommandState::clickWalksToPoint() const {
    return elementUnderMouse_ && bag_ && elementUnderMouse_->isWalkable() && isStandardCommand(command_) &&
           !itemPicked_;
}

void TGameCommandState::rememberDestination() {
    // The values must stand in the order of the fields of TCommandSnapshot.
    destination_ =
        TCommandSnapshot{eventKind_, command_, item_, itemPicked_, person_, screenView_, bag_, itemBag_};
}

void TGameCommandState::replayDestination(TSceneElement* element) {
    if (!element) return;
    // Only the command, item and event kind come from the snapshot; person and panels stay the
    // present ones. The closing refresh returns to the panel's selected command, clears the event
    // kind and drops an item that is not picked.
    itemPicked_ = destination_.itemPicked;
    command_ = destination_.command;
    item_ = destination_.item;
    eventKind_ = destination_.eventKind;
    element->handleCommand(*this, engine_);
    refresh();
}

void TGameCommandState::arriveAt(const TPersonElement& person, const TDataRef& object) {
    // Arrivals of persons other than the current one on the shown screen are ignored.
    if (person_ && person_ == &person && screenView_) replayDestination(screenView_->findElement(object));
}

void TGameCommandState::clickRememberedElement() {
    // The element is set directly, so no leave or enter events are sent; a null one makes the
    // click do nothing.
    elementUnderMouse_ = rememberedElement_;
    handleEvent(kLeftClick);
}

bool TGameCommandState::onMenu() const {
    return screenView_ && screenView_->isMenuMode();
}

std::string TGameCommandState::getActionText() const {
    if (onMenu()) return "";
    const TLanguageTexts& texts = engine_.game();
    std::string text = commandName(command_, texts);
    if (!text.empty()) text += " ";
    // Command "Use" gives "Use ", the chosen item adds "key with " and the element "door". A
    // picked item is left out, and a remembered element goes before the one under the mouse.
    if (!item_.isNull() && !itemPicked_)
        text += objectDisplayName(item_, texts) + " " + commandConjunction(command_, texts) + " ";
    if (rememberedElement_ && !rememberedElement_->getObject().isNull())
        text += rememberedElement_->getDisplayName();
    else if (elementUnderMouse_)
        text += elementUnderMouse_->getDisplayName();
    return text;
}

void TGameCommandState::getHitOptions(THitOptions& options) const {
    if (command_.isNull()) {
        options.objects = true;
        options.persons = false;
        return;
    }
    const int use = command_.getInt(XmlId::ButtonUse);
    // An unlisted value leaves the options as the caller set them. Otherwise 0 allows both kinds,
    // 1 only persons and 2 only objects.
    if (use != kUseOnAll && use != kUseOnPersons && use != kUseOnObjects) return;
    options.objects = use != kUseOnPersons;
    options.persons = use != kUseOnObjects;
    if (use != kUseOnObjects && !command_.getBool(XmlId::ButtonUseOnOwnPerson))
        options.excludedPerson = engine_.game().currentPerson();
}

void TGameCommandState::storeState() const {
    TDataRef root = engine_.game().gameRoot();
    root.setLink(XmlId::GameDestinationCommand, destination_.command);
    root.setLink(XmlId::GameDestinationItem, destination_.item);
    root.setBool(XmlId::GameDestinationItemPicked, destination_.itemPicked);
    if (rememberedElement_)
        root.setLink(XmlId::GameSavedObject, rememberedElement_->getObject());
    else
        root.clearLink(XmlId::GameSavedObject);
}

void TGameCommandState::restoreState() {
    const TDataRef root = engine_.game().gameRoot();
    destination_.command = root.getLink(XmlId::GameDestinationCommand);
    destination_.item = root.getLink(XmlId::GameDestinationItem);
    destination_.itemPicked = root.getBool(XmlId::GameDestinationItemPicked);
    const TDataRef saved = root.getLink(XmlId::GameSavedObject);
    rememberedElement_ = saved.isNull() ? nullptr : services_.findElement(saved);
}
