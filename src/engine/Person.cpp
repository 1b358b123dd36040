/*
 * Moves and animates one person and saves and restores that state. walkTo() plans a way,
 * walkStep() goes along it by the time elapsed, and arrive() or finishWalk() ends it and deals
 * with the destination object. tick() looks after idling, going to another person and following
 * one. The walk is measured in exactPosition_, from which the whole-pixel position is derived, so
 * code that places the person sets both. The idle and follow clocks are taken from the engine, not
 * kept here.
 */
#include "engine/Person.h"

#include <algorithm>
#include <cstdlib>

#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/PersonServices.h"
#include "engine/RunningAction.h"
#include "files/FilePath.h"
#include "schema/Random.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// A frame gap longer than this counts as this long.
constexpr float kLongestStepMs = 500.0f;
// How long a follower keeps to its planned way before it aims at where the target is now.
constexpr int32_t kReplanMs = 1000;
constexpr int kReachWithoutPicture = 50;

int manhattan(TPoint a, TPoint b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Both coordinates must be -1; a point such as -1, 20 is a real place.
bool isNowhere(TPoint p) {
    return p.x == -1 && p.y == -1;
}

}  // namespace

TPerson::TPerson(const TDataRef& person, const TDataRef& screen, TEngineContext& engine, TPersonServices& services)
    : TPersonElement(person), engine_(engine), services_(services), screen_(screen) {
    useScale_ = person.getBool(XmlId::PersonScale);
}

TPerson::~TPerson() {
    clearOutfit();
}

void TPerson::init() {
    setOutfit(getObject().getLink(XmlId::PersonCurrentOutfit), true);
    walkingSound_.setPath(getObject().getPath(XmlId::PersonWalkingSound));
    engine_.personClocks().newIdleDelay();
    // Started afresh so that time spent before this call counts neither as walking nor as idling.
    frameClock_.restart();
    stepClock_.restart();
    engine_.personClocks().restartIdleClock();
}

bool TPerson::hitTest(TPoint p, const THitOptions& options) const {
    if (!options.persons || getObject() == options.excludedPerson) return false;
    return containsPoint(p);
}

bool TPerson::containsPoint(TPoint p) const {
    return isActive() && getScreenRect().contains(p);
}

std::string TPerson::getDisplayName() const {
    return engine_.game().textOf(getObject().getLink(XmlId::PersonName));
}

void TPerson::getActions(TDataRefList& out) const {
    getObject().getLinkList(XmlId::PersonActions, out);
}

bool TPerson::isPersonAt(const TSceneElement& person) const {
    // Distance can only be measured to another TPerson; any other element gets the base class's
    // answer.
    const auto* other = dynamic_cast<const TPerson*>(&person);
    return other ? isNear(*other, false) : TSceneElement::isPersonAt(person);
}

void TPerson::orientPerson(TPersonElement& person) {
    const TPoint here = getPosition();
    const TPoint there = person.getPosition();
    // The difference points from the other person to this one: 100 here and 40 there give +60.
    person.turnTo(directionOf(static_cast<float>(here.x - there.x), static_cast<float>(here.y - there.y)));
}

void TPerson::sendPersonHere(TPersonElement& person) {
    if (auto* walker = dynamic_cast<TPerson*>(&person)) walker->walkToPerson(*this);
}

void TPerson::enterScreen(const TDataRef& screen, TPoint point) {
    screen_ = screen;
    screenHasBorder_ = waySystem_.setScreen(screen);
    TDataRefList points;
    screen.getLinkList(XmlId::ScreenPoints, points);
    waySystem_.setPoints(points, point);
    waySystem_.setScreenHeight(screen.getSprite(XmlId::ScreenSprite).getScaledHeight());
}

void TPerson::placeOnScreen(const TDataRef& screen, TPoint point, int degrees) {
    enterScreen(screen, point);
    setPosition(point);
    // The next walkStep() goes on from the exact position and overwrites the other, so a stale
    // value here would throw the person back.
    exactPosition_.fromPoint(point);
    walkState_ = kStandingState;
    // -1 keeps the direction the person already has.
    if (degrees != -1) turnTo(degrees);
    frameIndex_ = -1;
    endAnimation(true, true);
}

void TPerson::walkTo(TPoint target, bool quiet) {
    destinationObject_ = TDataRef();
    if (!screenHasBorder_) {
        // A screen without a border is walked between its way points only; without any,
        // the person stays.
        const TDataRef nearest = waySystem_.nearestPoint(target);
        if (nearest.isNull()) return;
        target = nearest.getPoint(XmlId::PointPosition);
    }
    if (pointEquals(getPosition(), target)) {
        stopWalking();
        return;
    }
    if (waySystem_.crossesBorder(getPosition(), target)) {
        const TDataRef goal = waySystem_.nearestPoint(target);
        if (goal.isNull()) return;
        if (!waySystem_.planPath(goal, getPosition(), target)) {
            stopWalking();
            // The person stands by now, so no walking sound starts; this only restarts the clocks
            // and ends the animation.
            startWalk(quiet);
            return;
        }
    } else {
        waySystem_.setStraight(target);
    }
    // Only a start from standing resets the frame; a person redirected while walking keeps its
    // step.
    if (walkState_ == kStandingState) frameIndex_ = 0;
    walkState_ = kWalkingState;
    startWalk(quiet);
}

void TPerson::startWalk(bool quiet) {
    if (!quiet) startWalkingSound();
    frameClock_.restart();
    // Otherwise the first step would also count the time the person stood still.
    stepClock_.restart();
    endAnimation(true, true);
}

void TPerson::walkToObject(const TDataRef& object, bool performOnArrival, bool quiet) {
    if (object.isNull()) return;
    performOnArrival_ = performOnArrival;
    walkTo(object.getPoint(XmlId::ObjectPosition), quiet);
    // Set after walkTo(), which clears it.
    destinationObject_ = object;
    services_.rememberDestination();
}

void TPerson::stopWalking() {
    walkState_ = kStandingState;
    frameIndex_ = -1;
    stopWalkingSound();
    // Going to a person ends with the walk; following does not, as followTarget_ is left alone.
    walkTarget_ = nullptr;
}

void TPerson::setSpeed(int speed) {
    TDataRef outfit = getObject().getLink(XmlId::PersonCurrentOutfit);
    // The outfit's record is changed too, so the speed belongs to the outfit rather than to the
    // person.
    outfit.setInt(XmlId::OutfitPersonSpeed, speed);
    speed_ = static_cast<float>(speed);
}

void TPerson::advanceFrame() {
    const std::vector<TWalkDirection>& walk = outfit_.walk();
    if (directionIndex_ < 0 || directionIndex_ >= static_cast<int>(walk.size())) return;
    const TWalkDirection& direction = walk[static_cast<size_t>(directionIndex_)];
    if (frameClock_.elapsed() < direction.framePause) return;
    frameClock_.restart();
    // With 4 frames, 3 is followed by 0, and so is the -1 of a person who stood.
    frameIndex_ = frameIndex_ < static_cast<int>(direction.frames.size()) - 1 ? frameIndex_ + 1 : 0;
}

void TPerson::walkStep() {
    if (walkState_ != kWalkingState) return;
    advanceFrame();
    // After a stall of 2000 ms only 500 count, which keeps the person from leaping ahead. At scale
    // 50 and speed 200 that makes 0.5 * 200 * 0.5 = 50 pixels.
    const float elapsed = std::clamp(static_cast<float>(stepClock_.elapsed()), 0.0f, kLongestStepMs);
    // A negative speed walks nowhere instead of away for ever.
    const float distance = std::max(0.0f, static_cast<float>(getScale()) * 0.01f * speed_ * elapsed * 0.001f);
    stepClock_.restart();
    int dir = -1;
    const bool arrived = waySystem_.step(exactPosition_, dir, distance);
    // Derived anew from the exact position each time, so that fractions of a pixel add up over
    // slow steps and are not lost.
    TPoint position;
    position.fromFloatPoint(exactPosition_);
    setPosition(position);
    if (arrived) {
        arrive();
        return;
    }
    if (dir == -1) return;
    const int before = directionIndex_;
    turnTo(dir);
    // The new direction has frames of its own, which the old index need not fit.
    if (directionIndex_ != before) frameIndex_ = 0;
}

void TPerson::arrive() {
    // Comes before the arrival is handled, so that a walk started by arriveAt() is not stopped
    // again here.
    stopWalking();
    // Cleared first: what the arrival starts may send the person on.
    const TDataRef object = destinationObject_;
    destinationObject_ = TDataRef();
    if (!object.isNull()) {
        if (performOnArrival_)
            services_.arriveAt(*this, object);
        else
            orientToObject(object);
    }
    playStandingAnimation();
}

// Skips the rest of a walk: the person is put at the destination and turned to its object, but the
// object's arrival is not performed, even with performOnArrival_ set.
void TPerson::finishWalk() {
    if (walkState_ == kWalkingState && !isNowhere(waySystem_.getDestination())) {
        setPosition(waySystem_.getDestination());
        exactPosition_.fromPoint(getPosition());
    }
    if (!destinationObject_.isNull()) {
        orientToObject(destinationObject_);
        destinationObject_ = TDataRef();
    }
    stopWalking();
    playStandingAnimation();
}

int TPerson::reachTo(const TPerson& other, bool scaleReach) const {
    // The reach times the average of both scales in percent: a reach of 60 stays 60 with both at
    // 100 and becomes 30 with both at 50.
    if (scaleReach) return (other.getScale() + getScale()) * followReach_ / 200;
    // The placed picture goes before the current animation's frame. A scaled width of 80 reaches
    // 120; with neither picture the fixed 50 holds.
    const TSprite* picture = placed_;
    if (!picture && getCurrentAnimation() && getCurrentAnimation()->hasFrame())
        picture = getCurrentAnimation()->currentSprite();
    return picture ? static_cast<int>(picture->getScaledWidth() * 1.5) : kReachWithoutPicture;
}

// Start and end are the same point, so the answer concerns the position alone and no way from it.
bool TPerson::crossesOwnPosition() const {
    return waySystem_.crossesBorder(getPosition(), getPosition());
}

// Not symmetric: the reach and the border test are those of the person asked, not of other.
bool TPerson::isNear(const TPerson& other, bool scaleReach) const {
    if (screen_ != other.screen_) return false;
    const int distance = manhattan(getPosition(), other.getPosition());
    return reachTo(other, scaleReach) >= distance && !crossesOwnPosition();
}

void TPerson::walkToPerson(TPerson& target) {
    walkTarget_ = &target;
    // Going to a person and following one exclude each other, so each start clears the other's
    // target.
    followTarget_ = nullptr;
    if (target.screen_ == screen_) {
        walkTo(target.getPosition(), false);
        services_.rememberDestination();
    }
    engine_.personClocks().followClock.restart();
}

void TPerson::follow(TPerson& target, const TDataRef& action, int reach) {
    walkTarget_ = nullptr;
    followTarget_ = &target;
    followAction_ = action;
    followReach_ = reach;
    // On another screen only the target is kept; tick() takes up the following once both are on
    // the same one.
    if (target.screen_ == screen_) walkTo(target.getPosition(), false);
    engine_.personClocks().followClock.restart();
}

void TPerson::stopFollowing() {
    followTarget_ = nullptr;
    stopWalking();
}

void TPerson::tick() {
    TPersonClocks& clocks = engine_.personClocks();
    if (engine_.game().currentPerson() == getObject() && specialKind_ != kRandomIdle &&
        clocks.idleClock.elapsed() > clocks.idleDelay) {
        playRandomAnimation();
        // Without a new delay and a restarted clock the idle condition would still hold once the
        // animation is over.
        clocks.newIdleDelay();
        clocks.restartIdleClock();
    }
    // Asked of the target, so the width of its picture sets the reach, not that of the walker.
    if (walkTarget_ && walkTarget_->isNear(*this, false)) {
        // Has to come before stopWalking(), which clears walkTarget_.
        services_.replayDestination(*walkTarget_);
        stopWalking();
    }
    if (followTarget_ && followTarget_->screen_ == screen_) followStep();
}

void TPerson::followStep() {
    TStopwatch& clock = engine_.personClocks().followClock;
    if (isNear(*followTarget_, true)) {
        // Halts the walk but keeps followTarget_, so the person sets off again when the target has
        // been out of reach for kReplanMs.
        stopWalking();
        if (!followAction_.isNull()) engine_.actions().startAction(TRunningAction(engine_, followAction_));
        clock.restart();
    } else if (clock.elapsed() >= kReplanMs) {
        walkTo(followTarget_->getPosition(), false);
        clock.restart();
    }
}

void TPerson::sayRandomComment() {
    TDataRefList texts;
    getObject().getLink(XmlId::PersonCurrentCommentSet).getLinkList(XmlId::CommentSetElements, texts);
    // An empty list would make the remainder below divide by zero.
    if (texts.count() == 0) return;
    const TDataRef text = texts.at(currentRandom().next() % texts.count());
    engine_.game().showMainText(text, getObject(), TDataRef(), TPoint{0, 0});
}

void TPerson::setFont(const TDataRef& font) {
    TDataRef person = getObject();
    person.setLink(XmlId::PersonFont, font);
    // The default font goes with the current person; for anyone else only the record changes.
    if (engine_.game().currentPerson() == person) services_.setDefaultFont(font);
}

void TPerson::setWalkingSound(const TFilePath& path) {
    // Asked before the stop, so that a sound that was running goes on with the new path.
    const bool was = walkingSound_.isPlaying();
    stopWalkingSound();
    TDataRef person = getObject();
    person.setPath(XmlId::PersonWalkingSound, path);
    walkingSound_.setPath(path);
    if (was) startWalkingSound();
}

void TPerson::startWalkingSound() {
    if (walkState_ != kWalkingState) return;
    walkingSound_.start(services_, getPosition().x, engine_.game().windowSize().x, getScale());
}

void TPerson::stopWalkingSound() {
    walkingSound_.stop(services_);
}

// Writes the state into the person's record, where restoreState() finds it; pointers to other
// persons become links to their records. Speed and walking sound are not written here, since their
// setters store them at once.
void TPerson::saveState() {
    TDataRef person = getObject();
    person.setBool(XmlId::PersonActive, isActive());
    person.setLink(XmlId::PersonScreen, screen_);
    person.setLink(XmlId::PersonFollowPerson, followTarget_ ? followTarget_->getObject() : TDataRef());
    person.setLink(XmlId::PersonActionPerson, walkTarget_ ? walkTarget_->getObject() : TDataRef());
    person.setLink(XmlId::PersonFollowAction, followAction_);
    person.setInt(XmlId::PersonFollowReachDistance, followReach_);
    person.setInt(XmlId::PersonAnimState, specialKind_);
    person.setInt(XmlId::PersonCurrentSprite, frameIndex_);
    person.setInt(XmlId::PersonDirectionIndex, directionIndex_);
    person.setInt(XmlId::PersonState, walkState_);
    person.setPoint(XmlId::PersonPosition, getPosition());
    // Only the end of the way is kept; restoreWalk() plans the rest again.
    person.setPoint(XmlId::PersonDestination, waySystem_.getDestination());
    person.setLink(XmlId::PersonDestinationObject, destinationObject_);
    person.setBool(XmlId::PersonExecuteDestObject, performOnArrival_);
}

void TPerson::restoreState() {
    const TDataRef person = getObject();
    const TDataRef screen = person.getLink(XmlId::PersonScreen);
    if (!screen.isNull()) {
        // The outfit comes before restoreWalk(), which checks the saved direction and frame
        // against its walk.
        setOutfit(person.getLink(XmlId::PersonCurrentOutfit), false);
        // The animation the person shows is the restored one, not one a new outfit started.
        endAnimation(true, false);
        setActiveFlag(person.getBool(XmlId::PersonActive));
        const TPoint position = person.getPoint(XmlId::PersonPosition);
        setPosition(position);
        exactPosition_.fromPoint(position);
        enterScreen(screen, position);
        followTarget_ = services_.findPersonOrNone(person.getLink(XmlId::PersonFollowPerson));
        walkTarget_ = services_.findPersonOrNone(person.getLink(XmlId::PersonActionPerson));
        followAction_ = person.getLink(XmlId::PersonFollowAction);
        followReach_ = person.getInt(XmlId::PersonFollowReachDistance);
        // Left until last, because planning the way needs the position and the screen's way points
        // set above.
        restoreWalk();
    }
    engine_.personClocks().restartIdleClock();
}

void TPerson::restoreWalk() {
    const TDataRef person = getObject();
    TRunningAnimation* animation = engine_.animations().findAnimationOfOwner(person);
    setCurrentAnimation(animation);
    const int kind = person.getInt(XmlId::PersonAnimState);
    // An unknown kind still shows the animation; it ends like a commanded one.
    specialKind_ = !animation ? kNoAnimation : (kind >= kCommanded && kind <= kStanding ? kind : kCommanded);
    const int directions = static_cast<int>(outfit_.walk().size());
    directionIndex_ = person.getInt(XmlId::PersonDirectionIndex);
    if (directionIndex_ < 0 || directionIndex_ >= directions) directionIndex_ = -1;
    const int frames =
        directionIndex_ == -1 ? 0 : static_cast<int>(outfit_.walk()[static_cast<size_t>(directionIndex_)].frames.size());
    // A saved 9 with 6 frames becomes 5; without a valid direction there are 0 frames and the
    // result is -1.
    frameIndex_ = std::clamp(person.getInt(XmlId::PersonCurrentSprite), -1, frames - 1);
    // Only walking and standing are states a person leaves again.
    walkState_ = person.getInt(XmlId::PersonState) == kWalkingState ? kWalkingState : kStandingState;
    walkingSound_.setPath(person.getPath(XmlId::PersonWalkingSound));
    walkingSound_.forget();
    if (walkState_ == kWalkingState) walkTo(person.getPoint(XmlId::PersonDestination), false);
    // Read after walkTo(), which would have cleared it.
    destinationObject_ = person.getLink(XmlId::PersonDestinationObject);
    performOnArrival_ = person.getBool(XmlId::PersonExecuteDestObject);
}
