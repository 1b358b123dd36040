/*
 * Carries out the shared behaviour of screen elements: hit tests, drawing, keeping track of
 * borrowed animations and reacting to commands. A command is first turned into a list of action
 * kinds, then the element's matching actions are started, and last the default reaction decides
 * whether the person comments, takes an item or walks over, and whether the command selection
 * returns to standard. The command state is shared by these steps, so the selected command is
 * noted before actions start and compared afterwards.
 */
#include "engine/SceneElement.h"

#include <algorithm>

#include "engine/ActionKinds.h"
#include "engine/AnimationInstance.h"
#include "engine/CommandBag.h"
#include "engine/CommandState.h"
#include "engine/EngineContext.h"
#include "engine/GameServices.h"
#include "engine/PersonElement.h"
#include "graphics/Sprite.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// ButtonType of a command that gives an item.
constexpr int kGiveCommand = 2;

bool isHoverEvent(int kind) {
    return kind == TCommandState::kMouseEnters || kind == TCommandState::kMouseLeaves;
}

// The null test comes first because the parent is asked for its standard command only when there
// is a command.
bool isStandardCommand(const TDataRef& command) {
    return !command.isNull() && command.getParent().getLink(XmlId::BagStandardCommand) == command;
}

TDataRef selectedCommandOf(TCommandState& state) {
    TCommandBag* bag = state.bag();
    return bag ? bag->selectedCommand() : TDataRef();
}

}  // namespace

bool TSceneElement::hitTest(TPoint p, const THitOptions&) const {
    return containsPoint(p);
}

bool TSceneElement::containsPoint(TPoint p) const {
    return active_ && area_.contains(p);
}

bool TSceneElement::isPersonAt(const TSceneElement& person) const {
    return person.position_.x == position_.x && person.position_.y == position_.y;
}

void TSceneElement::sendPersonHere(TPersonElement& person) {
    if (!object_.isNull()) person.walkToObject(object_, true, false);
}

// Only the change from active to inactive stops the animation; repeating the same state has no
// further effect.
void TSceneElement::setActive(bool active) {
    if (active_ && !active) stopCurrentAnimation();
    active_ = active;
}

void TSceneElement::stopCurrentAnimation() {
    if (!currentAnimation_) return;
    currentAnimation_->stop();
    currentAnimation_ = nullptr;
}

void TSceneElement::draw() {
    if (active_) {
        // A current animation that has no frame yet does not hide the element, because the sprite
        // is drawn in its place.
        if (currentAnimation_ && currentAnimation_->hasFrame())
            currentAnimation_->drawFrame();
        else if (sprite_ && !sprite_->isEmpty())
            sprite_->draw();
    }
    for (TAnimationInstance* animation : furtherAnimations_)
        if (animation->hasFrame()) animation->drawFrame();
}

void TSceneElement::releaseImages() {
    if (sprite_) sprite_->releaseTexture();
    if (currentAnimation_) currentAnimation_->releaseImages();
}

void TSceneElement::addAnimation(TAnimationInstance* animation) {
    furtherAnimations_.push_back(animation);
}

// Only forgets the pointer and does not stop the animation. One that is not attached here is
// ignored.
void TSceneElement::removeAnimation(TAnimationInstance* animation) {
    if (animation == currentAnimation_) {
        currentAnimation_ = nullptr;
        return;
    }
    const auto found = std::find(furtherAnimations_.begin(), furtherAnimations_.end(), animation);
    if (found != furtherAnimations_.end()) furtherAnimations_.erase(found);
}

void TSceneElement::attachAnimation(TAnimationInstance* animation) {
    if (!animation) return;
    if (animation->record() == object_.getLink(XmlId::ObjectAnimation))
        currentAnimation_ = animation;
    else
        addAnimation(animation);
}

bool TSceneElement::currentAnimationMoves() const {
    return currentAnimation_ && currentAnimation_->record().getBool(XmlId::AnimationMove);
}

void TSceneElement::getActions(TDataRefList&) const {}

void TSceneElement::handleCommand(TCommandState& state, TEngineContext& engine) {
    TPersonElement* person = state.person();
    // An interface element has no place to walk to, so it counts as reached even without a person.
    const bool personAt = interfaceElement_ || (person && isPersonAt(*person));
    const int event = state.eventKind();
    const TActionKinds kinds = buildActionKinds({event, state.screen().getBool(XmlId::ScreenMenu), personAt,
                                                 interfaceElement_, !state.item().isNull(), state.itemPicked(),
                                                 isStandardCommand(state.command())});
    // Hovering must not turn the person; only other events at an element already reached do.
    if (!isHoverEvent(event) && !interfaceElement_ && person && personAt) orientPerson(*person);
    // Taken before any action starts, so that a different command selected meanwhile is noticed
    // below and not overwritten by the return to the standard command.
    const TDataRef remembered = selectedCommandOf(state);
    const bool started = startMatchingActions(state, engine, kinds.kinds);
    const bool commandChanged = state.bag() && selectedCommandOf(state) != remembered;
    if (!noDefaultReaction_)
        finishCommand(state, started, kinds.applies, commandChanged, kinds.itemUsed, kinds.personAt, engine);
}

bool TSceneElement::startMatchingActions(TCommandState& state, TEngineContext& engine, const std::vector<int>& kinds) {
    TDataRefList actions;
    getActions(actions);
    bool started = false;
    for (int i = 0; i < actions.count(); ++i) {
        const TDataRef& action = actions.at(i);
        for (const int kind : kinds) {
            // Tries the kinds in their given order and stops at the first match, so one event
            // cannot start the same action twice.
            if (!actionMatchesKind(action, kind, state.command(), state.item())) continue;
            engine.actions().startAction(TRunningAction(engine, action));
            started = true;
            // An action matches at most one kind of an event.
            break;
        }
    }
    return started;
}

void TSceneElement::finishCommand(TCommandState& state, bool started, bool applies, bool commandChanged,
                                  bool itemUsed, bool personAt, TEngineContext& engine) {
    TPersonElement* person = state.person();
    if (!started && applies) {
        const bool gives = state.command().getInt(XmlId::ButtonType) == kGiveCommand || itemUsed;
        // receiveItem is reached only with a giving command or a used item, and with an item
        // present. If it refuses, the person makes a random comment, as for any other command that
        // applies but started nothing.
        const bool received = gives && !state.item().isNull() && receiveItem(state);
        if (!received && person) person->sayRandomComment();
    }
    // Walking over is the answer only when nothing started, the command does not apply yet and the
    // person is elsewhere. Hover events are left out, or moving the pointer would send the person
    // off.
    if (!started && !applies && !isHoverEvent(state.eventKind()) && !personAt && person) sendPersonHere(*person);
    if (!applies || commandChanged) return;
    const int behaviour = engine.game().gameRoot().getInt(XmlId::CommandBehaviour);
    // An item that was not picked is cleared whatever the behaviour setting; a picked one is
    // dropped only on the return to the standard command below.
    if (!state.itemPicked() && !state.item().isNull()) state.clearItem();
    // Behaviour 0 returns after every applied command, 2 only when an action started, and other
    // values keep the command. With 2 and nothing started, the selection therefore stays.
    const bool backToStandard = (started && (behaviour == 0 || behaviour == 2)) || (!started && behaviour == 0);
    if (!backToStandard) return;
    if (TCommandBag* bag = state.bag()) bag->selectStandardCommand();
    if (state.itemPicked()) state.dropPickedItem();
}

// Strictly less, as a sort predicate must be: with equal keys neither element comes before the
// other.
bool compareDrawOrder(const TSceneElement& a, const TSceneElement& b) {
    return a.getDrawOrderKey() < b.getDrawOrderKey();
}
