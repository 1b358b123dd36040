/*
 * Keeps the animations that play at once: starting one appends it and preloads its pictures, and a
 * tick steps the live ones, then removes the finished and starts their follow-up actions.
 * Destroying an instance can lead back into this list through its owner, so a removal first takes
 * the instance out and only then lets it die. A save writes out the finite instances; a restore
 * empties the list and refills it from the saved records.
 */
#include "engine/RunningAnimations.h"

#include "engine/EngineContext.h"
#include "engine/SceneElement.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"

TRunningAnimations::~TRunningAnimations() {
    // Owners outlive no list: they are not told.
    for (const auto& instance : instances_) instance->forgetOwner();
}

TRunningAnimation* TRunningAnimations::find(const TDataRef& animation) const {
    for (const auto& instance : instances_)
        if (instance->record() == animation) return instance.get();
    return nullptr;
}

TRunningAnimation* TRunningAnimations::startAnimation(const TDataRef& animation, const TDataRef& owner,
                                                      bool opposite, int16_t size) {
    // Refusing a record that already runs keeps find unambiguous: its first match is the only one.
    if (clearing_ || animation.isNull() || find(animation) ||
        animation.getCount(XmlId::AnimationSprites) == 0)
        return nullptr;
    instances_.push_back(std::make_unique<TRunningAnimation>(*this, animation, owner, opposite, size));
    TRunningAnimation* instance = instances_.back().get();
    instance->preload();
    return instance;
}

// The index must be below the size. Later instances move down by one, so a loop that takes index i
// must look at i again instead of advancing.
std::unique_ptr<TRunningAnimation> TRunningAnimations::take(size_t index) {
    std::unique_ptr<TRunningAnimation> instance = std::move(instances_[index]);
    instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(index));
    return instance;
}

void TRunningAnimations::deleteInstance(TRunningAnimation* instance) {
    for (size_t i = 0; i < instances_.size(); ++i) {
        if (instances_[i].get() != instance) continue;
        // The owner's reaction may change the list during the reset, so i is not used again
        // afterwards.
        take(i).reset();
        return;
    }
}

void TRunningAnimations::stopAnimation(const TDataRef& animation) {
    if (TRunningAnimation* instance = find(animation)) deleteInstance(instance);
}

TRunningAnimation* TRunningAnimations::findAnimationOfOwner(const TDataRef& owner) const {
    for (const auto& instance : instances_)
        if (instance->owner() == owner) return instance.get();
    return nullptr;
}

void TRunningAnimations::attachAnimationsTo(TSceneElement& element) const {
    for (const auto& instance : instances_)
        if (instance->owner() == element.getObject()) element.attachAnimation(instance.get());
}

void TRunningAnimations::tickAnimations(TEngineContext& engine) {
    // By index: a tick starts nothing, but stays safe if an instance's owner is told of one.
    for (size_t i = 0; i < instances_.size(); ++i)
        if (!instances_[i]->isPaused() && !instances_[i]->isFinished()) instances_[i]->tick();
    // With A finished, B running and C finished, A goes first and the scan restarts; B is passed,
    // C is taken at index 1, and the next scan finds only B and ends.
    for (size_t i = 0; i < instances_.size();) {
        if (!instances_[i]->isFinished()) {
            ++i;
            continue;
        }
        // Read before the instance is destroyed, because the record is reached through it.
        const TDataRef action = instances_[i]->record().getLink(XmlId::AnimationAction);
        take(i).reset();
        // The instance has left the list by now, so its action can start the same Animation again
        // without being refused as already running.
        if (!action.isNull()) engine.actions().startAction(TRunningAction(engine, action));
        // Deleting may have started or stopped others: search again from the start.
        i = 0;
    }
}

void TRunningAnimations::dropScreenAnimations() {
    // Taken out first: an owner told of the end may start its animation again, and keeps it.
    std::vector<std::unique_ptr<TRunningAnimation>> dropped;
    for (size_t i = 0; i < instances_.size();) {
        if (instances_[i]->isEndless() && !instances_[i]->isFixture())
            dropped.push_back(take(i));
        else
            ++i;
    }
    // The instances die here, after the scan, so whatever their owners start is appended to the
    // list and not examined by the loop above.
    dropped.clear();
}

void TRunningAnimations::clearAnimations() {
    // Owners told of the end start nothing new meanwhile, or the list would never empty.
    clearing_ = true;
    while (!instances_.empty()) take(instances_.size() - 1).reset();
    clearing_ = false;
}

void TRunningAnimations::pauseAllAnimations() {
    for (const auto& instance : instances_) instance->pause();
    pauseStopwatch_.restart();
}

void TRunningAnimations::resumeAllAnimations() {
    for (const auto& instance : instances_) instance->resume();
}

void TRunningAnimations::storeAnimations() const {
    for (const auto& instance : instances_)
        if (!instance->isFinished() && !instance->isEndless() && !instance->isFixture()) instance->store();
}

void TRunningAnimations::restoreAnimations(TDataDocument& document) {
    clearAnimations();
    TDataRefList records;
    document.getTableObjects(TableIndex::AnimationsSave, records, false);
    for (int i = 0; i < records.count(); ++i) {
        const TDataRef& saved = records.at(i);
        const TDataRef animation = saved.getLink(kSavedObjectId);
        // One instance per Animation: a second record of the same one is ignored.
        if (animation.isNull() || find(animation)) continue;
        // The instance joins the list without an owner or preload; restore then fills in its
        // state. Attaching it to a scene element is left to attachAnimationsTo.
        instances_.push_back(std::make_unique<TRunningAnimation>(*this, animation));
        instances_.back()->restore(saved);
    }
}
