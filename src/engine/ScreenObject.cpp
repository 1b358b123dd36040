/*
 * Adds parallax, a particle effect and a display condition to a sprite element built from an
 * object record. The record's scroll factors are kept as differences from 100, so 0 means the
 * object moves fully with the view. The same differences go to the sprite, to the current
 * animation and to the hit test, which keeps the clickable area where the picture appears.
 */
#include "engine/ScreenObject.h"

#include <cstdint>

#include "engine/AnimationInstance.h"
#include "engine/Conditions.h"
#include "engine/GameServices.h"
#include "engine/PersonElement.h"
#include "engine/View.h"
#include "schema/XmlIds.h"

namespace {

constexpr int kFullScroll = 100;
constexpr int kNoDirection = -1;

// The part of the scroll the object does not follow, truncated toward zero.
int shiftOf(int scroll, int parallax) {
    // Widened to 64 bits so that the product cannot overflow. A scroll of 50 with parallax -25
    // gives -1250 / 100, which is -12.
    return static_cast<int>(static_cast<int64_t>(scroll) * parallax / kFullScroll);
}

}  // namespace

TScreenObject::TScreenObject(const TDataRef& record, TGameServices& game, const TView& screenView)
    : TSpriteElement(record, game),
      screenView_(screenView),
      hasParticles_(!record.getLink(XmlId::ObjectParticleSystem).isNull()),
      hasParallax_(record.getInt(XmlId::ScrollFactorX) != kFullScroll ||
                   record.getInt(XmlId::ScrollFactorY) != kFullScroll),
      parallaxX_(record.getInt(XmlId::ScrollFactorX) - kFullScroll),
      parallaxY_(record.getInt(XmlId::ScrollFactorY) - kFullScroll) {
    std::vector<TPoint> polygon;
    record.getPoints(XmlId::ObjectPolygon, polygon);
    setArea(polygon);
    setPosition(record.getPoint(XmlId::ObjectPosition));
    setDrawOrderKey(record.getInt(XmlId::ObjectCenter));
    objectSprite().setParallax(parallaxX_, parallaxY_);
    setActive(objectConditionHolds(record));
}

bool objectConditionHolds(const TDataRef& record) {
    // Comparing for inequality flips the result when the negate flag is set: a true condition with
    // the flag set gives false.
    return evaluateCondition(record.getLink(XmlId::ObjectCondition)) != record.getBool(XmlId::ObjectConditionNegate);
}

void TScreenObject::setActive(bool active) {
    if (isActive() == active) return;
    if (hasParticles_ && active) particles_.load(getObject().getLink(XmlId::ObjectParticleSystem));
    TSpriteElement::setActive(active);
    // Follows the base call, so that an animation that has become current by then gets the
    // parallax too.
    if (getCurrentAnimation() && hasParallax_) getCurrentAnimation()->setParallax(parallaxX_, parallaxY_);
}

void TScreenObject::draw() {
    TSpriteElement::draw();
    if (isActive() && hasParticles_) particles_.draw(screenView_.getScroll(), game().windowSize().y);
}

void TScreenObject::orientPerson(TPersonElement& person) {
    const int direction = getObject().getInt(XmlId::ObjectDirection);
    // A direction of -1 leaves the person facing as before.
    if (direction != kNoDirection) person.turnTo(direction);
}

bool TScreenObject::hitTest(TPoint p, const THitOptions& options) const {
    if (!options.objects) return false;
    if (!hasParallax_) return containsPoint(p);
    const TPoint scroll = screenView_.getScroll();
    // Moves the point instead of the polygon. With scroll 200 and factor 50 the parallax is -50
    // and the shift -100, so x 300 is tested at 200.
    return containsPoint(TPoint{p.x + shiftOf(scroll.x, parallaxX_), p.y + shiftOf(scroll.y, parallaxY_)});
}

bool TScreenObject::isWalkable() const {
    return getObject().getBool(XmlId::ObjectIsWalkable);
}
