#pragma once

#include <optional>

#include "base/Point.h"
#include "base/Stopwatch.h"

class TGamePerson;
class TView;

// Scrolls the screen view: it follows a person who comes near an edge until the person is
// back at the centre, or it moves to a target point. Scroll positions are floats; the view
// clamps them to the scene.
class TViewScroller {
public:
    // Why a step may not move the view.
    struct TBlock {
        bool menu = false;
        // No current person on the view's screen, or the mouse at a window edge: no following.
        bool following = false;
    };

    // One step over the time since the last; true while a scroll to a point goes on.
    bool scroll(TView& view, TPoint scene, const TGamePerson* followed, const TBlock& block, float speed);
    // Starts moving to point, or with centred to where point is at the view's centre.
    void startScrollToPoint(TPoint point, bool centred, const TView& view);
    // Puts the view at the target at once; the scroll to a point ends.
    void finishScrollToPoint(TView& view);
    // Scrolls so that the person is in the middle; following starts afresh.
    void centreOn(TView& view, const TGamePerson& person);

    bool isScrollingToPoint() const { return scrollToPoint_; }
    void setFollowPerson(bool follow) { followPerson_ = follow; }
    bool isFollowingPerson() const { return followPerson_; }
    int horizontalFollow() const { return horizontalFollow_; }
    int verticalFollow() const { return verticalFollow_; }
    TPoint scrollTarget() const { return scrollTarget_; }
    // Takes a saved state back; a follow state it does not know counts as idle.
    void restore(TPoint target, bool toPoint, int horizontal, int vertical);

private:
    // Follow states.
    static constexpr int kIdle = 0;
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;
    static constexpr int kUp = 3;
    static constexpr int kDown = 4;

    bool stepToPoint(TView& view, TPoint scene, float step);
    void stepFollowing(TView& view, TPoint scene, const TGamePerson& person, float step);

    bool followPerson_ = true;
    bool scrollToPoint_ = false;
    TPoint scrollTarget_{-1, -1};
    int horizontalFollow_ = kIdle;
    int verticalFollow_ = kIdle;
    // Started at the first step.
    std::optional<TStopwatch> stopwatch_;
};
