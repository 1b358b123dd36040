/*
 * Builds panel buttons from their records and handles clicks on them. Scroll and command buttons
 * do their own work first and then pass the event to TSceneElement::handleCommand, so a command is
 * already selected when the base class handles the click.
 */
#include "engine/Button.h"

#include "engine/ButtonRecords.h"
#include "engine/CommandBag.h"
#include "engine/CommandState.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

TSpriteDef pictureOf(const TDataRef& button, int field) {
    return button.getLink(field).getSprite(XmlId::SpriteSprite);
}

bool isClick(int kind) {
    return kind == TCommandState::kLeftClick || kind == TCommandState::kDoubleClick;
}

}  // namespace

TButton::TButton(const TDataRef& button)
    : TSceneElement(button),
      activeSprite_(pictureOf(button, XmlId::ButtonActiveSprite)),
      inactiveSprite_(pictureOf(button, XmlId::ButtonInActiveSprite)) {
    std::vector<TPoint> polygon;
    button.getPoints(XmlId::ButtonPolygon, polygon);
    setArea(polygon);
    setInterfaceElement(true);
    setNoDefaultReaction(true);
    // Shows the inactive picture until setHighlighted swaps it. The sprite is a member handed over
    // by address, so a button must stay where it was built.
    setSprite(&inactiveSprite_);
}

void TButton::setActive(bool active) {
    if (!active) releaseImages();
    TSceneElement::setActive(active);
}

void TButton::setHighlighted(bool highlighted) {
    setSprite(highlighted ? &activeSprite_ : &inactiveSprite_);
}

void TButton::releaseImages() {
    activeSprite_.releaseTexture();
    inactiveSprite_.releaseTexture();
}

void TButton::getActions(TDataRefList& out) const {
    getObject().getLinkList(XmlId::ButtonActions, out);
}

void TScrollButton::handleCommand(TCommandState& state, TEngineContext& engine) {
    // Unlike a command button, a scroll button does not react to the release of a long press.
    if (isClick(state.eventKind()))
        if (TCommandBag* items = state.itemBag()) items->scroll(scrollsUp_);
    TSceneElement::handleCommand(state, engine);
}

TCommandButton::TCommandButton(const TDataRef& button)
    : TButton(button), isStandard_(isStandardCommand(button)) {}

void TCommandButton::handleCommand(TCommandState& state, TEngineContext& engine) {
    // Kept in a local because selecting goes through the bag to the services, which refresh the
    // state; the base class below still needs the event.
    const int event = state.eventKind();
    const bool selects = isClick(event) || event == TCommandState::kLongPressRelease;
    if (selects && state.bag()) {
        state.bag()->selectCommandByRecord(getObject());
        // Selecting refreshes the command state, which forgets the event.
        state.setEventKind(event);
    }
    TSceneElement::handleCommand(state, engine);
}
