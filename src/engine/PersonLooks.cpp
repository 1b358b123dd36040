// How a person looks: its outfit's direction tables, its pictures at its feet and the person
// animations that replace them for a while.
#include <algorithm>
#include <vector>

#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/Person.h"
#include "engine/PersonServices.h"
#include "schema/Random.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

// With force set, the outfit is loaded even if the person already wears it. Otherwise setting the
// current outfit again changes nothing and leaves a running animation alone.
void TPerson::setOutfit(const TDataRef& outfit, bool force) {
    TDataRef person = getObject();
    if (!force && outfit == person.getLink(XmlId::PersonCurrentOutfit)) return;
    // The old outfit's animation ends without a standing one of the same outfit in its place.
    if (specialKind_ != kNoAnimation) endAnimation(true, false);
    // The direction is kept in degrees because the index belongs to the old outfit's table and may
    // mean another direction in the new one. Without a direction the person turns to 0.
    const int saved = directionIndex_ != -1 ? getDirection() : 0;
    person.setLink(XmlId::PersonCurrentOutfit, outfit);
    clearOutfit();
    outfit_.load(outfit, engine_.animations().mirrors());
    turnTo(saved);
    speed_ = outfit.getFloat(XmlId::OutfitPersonSpeed);
    // Only a standing person gets a standing animation; during a walk the walk pictures must stay
    // visible.
    if (walkState_ == kStandingState) playStandingAnimation();
}

void TPerson::clearOutfit() {
    // The element's picture is one of the outfit's: it goes with them.
    placed_ = nullptr;
    // The element must drop its sprite before the pictures are cleared, or it would keep pointing
    // into the outfit.
    setSprite(nullptr);
    outfit_.clearPictures();
    // No standing animation may follow here, as it would come from the tables cleared next.
    endAnimation(true, false);
    outfit_.clearAnimations();
}

// Covers walk frames and standing pictures, not the animations, and reports one loading step per
// direction.
void TPerson::preloadPictures() {
    for (TWalkDirection& direction : outfit_.walk()) {
        for (TSprite& frame : direction.frames) frame.ensureLoaded();
        direction.standing.ensureLoaded();
        services_.loadingStep();
    }
}

// Only the textures go; the sprites, their offsets and the direction tables stay, so placed_
// remains valid.
void TPerson::releaseImages() {
    for (TWalkDirection& direction : outfit_.walk()) {
        for (TSprite& frame : direction.frames) frame.releaseTexture();
        direction.standing.releaseTexture();
    }
}

int16_t TPerson::getScale() const {
    // The scale is a percentage taken at the person's position and is at least 1, so that a
    // picture never shrinks to nothing.
    return useScale_ ? std::max<int16_t>(1, waySystem_.scaleAt(getPosition())) : 100;
}

// The offset is the point of the unscaled picture that lands on the person's position. At position
// (300,400) with scale 50, an offset of (40,120) puts the picture at (280,340).
void TPerson::placePicture(TSprite& sprite, TPoint offset) {
    const float s = static_cast<float>(getScale()) * 0.01f;
    const TPoint at = getPosition();
    sprite.setPosition(TPoint{static_cast<int>(static_cast<float>(at.x) - s * static_cast<float>(offset.x)),
                              static_cast<int>(static_cast<float>(at.y) - s * static_cast<float>(offset.y))},
                       getScale());
    placed_ = &sprite;
    setSprite(&sprite);
}

void TPerson::draw() {
    std::vector<TWalkDirection>& walk = outfit_.walk();
    // While a person animation runs, no walk picture is placed and placed_ keeps its last value.
    if (specialKind_ == kNoAnimation && directionIndex_ >= 0 && directionIndex_ < static_cast<int>(walk.size())) {
        TWalkDirection& direction = walk[static_cast<size_t>(directionIndex_)];
        if (frameIndex_ >= 0 && frameIndex_ < static_cast<int>(direction.frames.size())) {
            TSprite& frame = direction.frames[static_cast<size_t>(frameIndex_)];
            // An empty frame is skipped, so the picture placed before it stays in use.
            if (!frame.isEmpty()) placePicture(frame, direction.frameOffsets[static_cast<size_t>(frameIndex_)]);
        } else if (frameIndex_ == -1 && !direction.standing.isEmpty()) {
            placePicture(direction.standing, direction.standingOffset);
        }
    }
    TSceneElement::draw();
}

const TSprite* TPerson::shownPicture() const {
    TAnimationInstance* animation = getCurrentAnimation();
    // An animation that has no frame yet falls back to the placed walk picture.
    if (animation && animation->hasFrame()) return animation->currentSprite();
    return placed_;
}

TRect TPerson::getScreenRect() const {
    const TSprite* picture = shownPicture();
    return picture ? picture->getClipRect() : TRect{0, 0, 0, 0};
}

TPoint TPerson::getPictureSize() const {
    const TSprite* picture = shownPicture();
    return picture ? TPoint{picture->getScaledWidth(), picture->getScaledHeight()} : TPoint{0, 0};
}

// Only a table index is stored, so getDirection afterwards returns the degrees of the chosen
// entry, which can differ from those asked for.
void TPerson::turnTo(int degrees) {
    directionIndex_ = nearestDirection(degrees, TPersonOutfit::kWalk);
}

int TPerson::getDirection() const {
    const std::vector<TWalkDirection>& walk = outfit_.walk();
    if (directionIndex_ < 0 || directionIndex_ >= static_cast<int>(walk.size())) return -1;
    return walk[static_cast<size_t>(directionIndex_)].degrees;
}

void TPerson::orientToObject(const TDataRef& object) {
    const int direction = object.getInt(XmlId::ObjectDirection);
    // An object direction of -1 leaves the person facing as before.
    if (direction != -1) turnTo(direction);
}

void TPerson::playAnimation(const TDataRef& animation, int kind, bool opposite) {
    // The old animation ends without a standing one, which would otherwise start only to be
    // replaced at once.
    if (specialKind_ != kNoAnimation) endAnimation(true, false);
    TDataRef played = engine_.animations().mirrors().recordToPlay(animation);
    // The animation's centre stands on the person's feet.
    const float f = static_cast<float>(getScale()) * 0.01f;
    const TPoint centre = played.getPoint(XmlId::AnimationCenter);
    const TPoint at = getPosition();
    played.setPoint(XmlId::AnimationPosition,
                    TPoint{at.x - static_cast<int>(f * static_cast<float>(centre.x)),
                           at.y - static_cast<int>(f * static_cast<float>(centre.y))});
    TRunningAnimation* instance = engine_.animations().startAnimation(played, getObject(), opposite, getScale());
    setCurrentAnimation(instance);
    stopWalking();
    // The kind is recorded only if an animation really started; specialKind_ decides whether draw
    // places walk pictures.
    if (instance) specialKind_ = kind;
}

// With stop unset, the instance is only let go and not stopped, as removeAnimation needs. The idle
// clock restarts in either case, even if no animation was running.
void TPerson::endAnimation(bool stop, bool toStanding) {
    TAnimationInstance* animation = getCurrentAnimation();
    if (animation && stop) {
        animation->forgetOwner();
        engine_.animations().stopAnimation(animation->record());
    }
    setCurrentAnimation(nullptr);
    // This has to be cleared before the standing animation is asked for, because playFacing
    // refuses a kind that is already set.
    specialKind_ = kNoAnimation;
    engine_.personClocks().restartIdleClock();
    if (toStanding && walkState_ == kStandingState) playStandingAnimation();
}

// The table kind must belong to the list passed, since the index found in that table selects from
// the list. If the index falls outside the list, nothing starts and the current animation goes on.
void TPerson::playFacing(const std::vector<TDataRef>& animations, int tableKind, int kind) {
    if (specialKind_ == kind) return;
    const int i = nearestDirection(getDirection(), tableKind);
    if (i < 0 || i >= static_cast<int>(animations.size())) return;
    playAnimation(animations[static_cast<size_t>(i)], kind, false);
}

void TPerson::startTalking() {
    playFacing(outfit_.talkAnimations(), TPersonOutfit::kTalk, kTalking);
}

void TPerson::stopTalking() {
    // An animation that has replaced the talking one in the meantime is not cut off.
    if (specialKind_ == kTalking) endAnimation(true, true);
}

void TPerson::playStandingAnimation() {
    playFacing(outfit_.standingAnimations(), TPersonOutfit::kStanding, kStanding);
}

void TPerson::playRandomAnimation() {
    TDataRefList listed;
    getObject().getLink(XmlId::PersonCurrentOutfit).getLinkList(XmlId::OutfitRandomAnimations, listed);
    const int direction = getDirection();
    std::vector<TDataRef> eligible;
    for (int i = 0; i < listed.count(); ++i) {
        const int shows = listed.at(i).getInt(XmlId::AnimationDirection);
        // A direction of -1 fits any facing; others must match the degrees exactly. A person
        // facing 180 with listed directions -1, 90 and 180 can get the first or the third.
        if (shows == -1 || shows == direction) eligible.push_back(listed.at(i));
    }
    if (eligible.empty()) return;
    // The cast to an unsigned type comes before the remainder, so the index always lies within the
    // list.
    const size_t k = static_cast<size_t>(currentRandom().next()) % eligible.size();
    playAnimation(eligible[k], kRandomIdle, false);
}

// While the person is idle, the clock simply runs on. Walking, a shown main text or a hidden
// interface panel ends a random animation or, if none plays, restarts the wait.
void TPerson::idleStep() {
    const bool idle = walkState_ != kWalkingState && !engine_.game().isMainTextShown() &&
                      services_.isInterfacePanelShown();
    if (idle) return;
    if (specialKind_ == kRandomIdle)
        endAnimation(true, true);
    else
        engine_.personClocks().restartIdleClock();
}

void TPerson::removeAnimation(TAnimationInstance* animation) {
    TAnimationInstance* current = getCurrentAnimation();
    // Instances are matched by record. The person's own is released without another stop and gives
    // way to standing; others go to the base class.
    if (current && animation->record() == current->record())
        endAnimation(false, true);
    else
        TSceneElement::removeAnimation(animation);
}

TDataRef TPerson::getAnimationRecord() const {
    TAnimationInstance* animation = getCurrentAnimation();
    return animation ? animation->record() : TDataRef();
}
