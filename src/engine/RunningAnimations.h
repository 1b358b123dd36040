#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Stopwatch.h"
#include "engine/MirroredAnimations.h"
#include "engine/RunningAnimation.h"
#include "store/DataRef.h"

class TDataDocument;
class TElementLookup;
class TEngineContext;
class TSceneElement;

// Every animation being played, in start order, at most one per Animation record. The tick
// steps them after the running actions; an animation whose last loop ended is deleted and
// starts its AnimationAction. Deleting an instance tells its owner element, which may start
// another animation at once: the list never holds an iterator across a deletion.
class TRunningAnimations {
public:
    TRunningAnimations() = default;
    ~TRunningAnimations();
    TRunningAnimations(const TRunningAnimations&) = delete;
    TRunningAnimations& operator=(const TRunningAnimations&) = delete;

    // The controller's element lookup (borrowed); deletions tell the owner element through it.
    void setAnimationGame(TElementLookup* lookup) { lookup_ = lookup; }
    TElementLookup* elementLookup() const { return lookup_; }

    // Starts animation for owner at size percent; null (nothing changes) for a null record, a
    // record already running or one without pictures. The list keeps the instance; the caller
    // attaches it to the owner element.
    TRunningAnimation* startAnimation(const TDataRef& animation, const TDataRef& owner, bool opposite, int16_t size);
    void stopAnimation(const TDataRef& animation);
    bool isAnimationRunning(const TDataRef& animation) const { return find(animation) != nullptr; }
    // The first instance the record owns; null when none.
    TRunningAnimation* findAnimationOfOwner(const TDataRef& owner) const;
    // Attaches every instance the element's record owns to it.
    void attachAnimationsTo(TSceneElement& element) const;
    // Steps every instance that is neither paused nor finished, then deletes the finished ones
    // and starts their actions.
    void tickAnimations(TEngineContext& engine);
    // Deletes the endless instances that are not a fixture's (a screen change).
    void dropScreenAnimations();
    void clearAnimations();
    void pauseAllAnimations();
    void resumeAllAnimations();
    // Milliseconds since all animations were last paused.
    int32_t pauseLength() const { return pauseStopwatch_.elapsed(); }

    // One AnimationsSave record per instance that is finite, unfinished and not a fixture's.
    void storeAnimations() const;
    // Replaces the instances by those the document's AnimationsSave records describe.
    void restoreAnimations(TDataDocument& document);

    // Removes the instance and deletes it.
    void deleteInstance(TRunningAnimation* instance);
    const std::vector<std::unique_ptr<TRunningAnimation>>& instances() const { return instances_; }
    TMirroredAnimations& mirrors() { return mirrors_; }

private:
    TRunningAnimation* find(const TDataRef& animation) const;
    // Takes the instance out of the list; the caller deletes it.
    std::unique_ptr<TRunningAnimation> take(size_t index);

    std::vector<std::unique_ptr<TRunningAnimation>> instances_;
    TStopwatch pauseStopwatch_;
    TElementLookup* lookup_ = nullptr;
    // Set while clearAnimations runs: nothing starts.
    bool clearing_ = false;
    TMirroredAnimations mirrors_;
};
