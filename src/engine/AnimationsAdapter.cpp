/*
 * Connects the game with the engine's running animations in both directions. Calls from the game
 * side are forwarded to the engine's animation list, reached anew through game_ on each call,
 * while the list can ask for scene elements through findElement. The adapter holds no animation
 * state of its own.
 */
#include "engine/AnimationsAdapter.h"

#include "engine/Game.h"
#include "engine/RunningAnimation.h"

namespace {
// Objects' animations play at their own size.
constexpr int16_t kFullSize = 100;
}  // namespace

TAnimationsAdapter::TAnimationsAdapter(TGame& game) : game_(game) {
    // The list keeps this object as its animation game until the destructor clears it again, so
    // the game and its engine must outlive the adapter.
    game_.getEngine().animations().setAnimationGame(this);
}

TAnimationsAdapter::~TAnimationsAdapter() { game_.getEngine().animations().setAnimationGame(nullptr); }

void TAnimationsAdapter::stopAnimation(const TDataRef& animation) {
    game_.getEngine().animations().stopAnimation(animation);
}

TAnimationInstance* TAnimationsAdapter::startAnimation(const TDataRef& animation, TSceneElement& owner) {
    // The list receives the owner's data object rather than the element itself.
    return game_.getEngine().animations().startAnimation(animation, owner.getObject(), false, kFullSize);
}

void TAnimationsAdapter::tick() { game_.getEngine().animations().tickAnimations(game_.getEngine()); }

void TAnimationsAdapter::attachTo(TSceneElement& element) { game_.getEngine().animations().attachAnimationsTo(element); }

void TAnimationsAdapter::dropScreenAnimations() { game_.getEngine().animations().dropScreenAnimations(); }

void TAnimationsAdapter::pause() { game_.getEngine().animations().pauseAllAnimations(); }

void TAnimationsAdapter::resume() { game_.getEngine().animations().resumeAllAnimations(); }

void TAnimationsAdapter::clear() { game_.getEngine().animations().clearAnimations(); }

void TAnimationsAdapter::store() const { game_.getEngine().animations().storeAnimations(); }

void TAnimationsAdapter::restore(TDataDocument& document) { game_.getEngine().animations().restoreAnimations(document); }

// Answers from the game's own elements, so that the animation list needs no knowledge of scenes.
TSceneElement* TAnimationsAdapter::findElement(const TDataRef& record) { return game_.findElement(record); }
