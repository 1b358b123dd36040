/*
 * Shows an Object record as a sprite or as an animation, switched by setActive, which starts or
 * frees what the element needs on screen. The names are looked up at each call, so they follow a
 * change of language.
 */
#include "engine/SpriteElement.h"

#include "engine/AnimationInstance.h"
#include "engine/GameServices.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

TSpriteElement::TSpriteElement(const TDataRef& record, TGameServices& game)
    : TSceneElement(record),
      game_(game),
      objectSprite_(record.getLink(XmlId::ObjectSprite).getSprite(XmlId::SpriteSprite)) {
    // The base class gets a pointer to this object's own member, so that member has to live as
    // long as the pointer is used.
    setSprite(&objectSprite_);
    setActiveFlag(false);
}

void TSpriteElement::setActive(bool active) {
    // Without this test a second activation would start the animation again.
    if (isActive() == active) return;
    if (!active) {
        stopCurrentAnimation();
        objectSprite_.releaseTexture();
    } else {
        const TDataRef animation = getObject().getLink(XmlId::ObjectAnimation);
        setCurrentAnimation(animation.isNull() ? nullptr : game_.startAnimation(animation, *this));
    }
    setActiveFlag(active);
}

void TSpriteElement::getActions(TDataRefList& out) const {
    getObject().getLinkList(XmlId::ObjectActions, out);
}

std::string TSpriteElement::getDisplayName() const {
    return game_.textOf(getObject().getLink(XmlId::ObjectName));
}

std::string objectDisplayName(const TDataRef& object, const TLanguageTexts& texts) {
    if (object.isNull()) return "";
    const std::string name = texts.textOf(object.getLink(XmlId::ObjectName));
    // An object without a text in this language falls back to its record name here, unlike in
    // getDisplayName.
    return name.empty() ? object.getName() : name;
}
