/*
 * Moves a view a little at each call of scroll, by an amount that depends on the time passed. A
 * scroll to a point takes precedence; otherwise the view follows the person, with one follow state
 * per axis that lasts from step to step. The view clamps each new position, and the steps read it
 * back to see whether they got anywhere.
 */
#include "engine/ViewScroller.h"

#include "engine/GamePerson.h"
#include "engine/View.h"

namespace {

// After a longer pause a step moves one pixel only.
constexpr int32_t kLongPauseMs = 500;

}  // namespace

bool TViewScroller::scroll(TView& view, TPoint scene, const TGamePerson* followed, const TBlock& block, float speed) {
    if (!stopwatch_) stopwatch_.emplace();
    bool moving = false;
    // A menu halts both kinds of scrolling, while the following block leaves a scroll to a point
    // running.
    if (!block.menu && (scrollToPoint_ || !block.following)) {
        const int32_t elapsed = stopwatch_->elapsed();
        // At speed 0.25 a step after 16 ms moves 4 pixels. After a pause of 600 ms it moves 1, so
        // the view does not leap.
        const float step = elapsed > kLongPauseMs ? 1.0f : static_cast<float>(elapsed) * speed;
        if (scrollToPoint_) {
            moving = stepToPoint(view, scene, step);
        } else if (followPerson_ && followed) {
            stepFollowing(view, scene, *followed, step);
        }
    }
    // Restarted in both modes, so that the next step covers only the time since this one.
    stopwatch_->restart();
    return moving;
}

bool TViewScroller::stepToPoint(TView& view, TPoint scene, float step) {
    const float sx = view.getScrollX();
    const float sy = view.getScrollY();
    const float w = static_cast<float>(view.getWidth());
    const float h = static_cast<float>(view.getHeight());
    const float tx = static_cast<float>(scrollTarget_.x);
    const float ty = static_cast<float>(scrollTarget_.y);
    bool moving = false;
    // An axis moves only while the scene reaches beyond the view. With scene 1000, view 640 and
    // target 500 the scroll stops at 360, and the next step finds no room and lets the scroll end
    // short of its target.
    if (scene.x > w + sx && tx > sx) {
        view.setScrollX(sx + step);
        moving = tx > view.getScrollX();
    } else if (sx > 0 && tx < sx) {
        view.setScrollX(sx - step);
        moving = tx < view.getScrollX();
    }
    if (scene.y > h + sy && ty > sy) {
        view.setScrollY(sy + step);
        if (ty > view.getScrollY()) return true;
    } else if (sy > 0 && ty < sy) {
        view.setScrollY(sy - step);
        if (ty < view.getScrollY()) return true;
    }
    // Reached only when the vertical axis is done, so the scroll ends once neither axis has
    // further to go.
    if (!moving) scrollToPoint_ = false;
    return moving;
}

void TViewScroller::stepFollowing(TView& view, TPoint scene, const TGamePerson& person, float step) {
    const float sx = view.getScrollX();
    const float sy = view.getScrollY();
    const int w = view.getWidth();
    const int h = view.getHeight();
    const TPoint p = person.position();
    const int ph = person.pictureHeight();
    const int a = w / 6;
    const int b = h / 16;
    // Following starts near an edge but ends at the centre, which keeps the view from twitching
    // with each small move. In a 600 wide view it starts to the right once the person is past 500
    // and goes on until they are at 300 or less.
    if (horizontalFollow_ == kIdle) {
        if (scene.x > w + sx && p.x + a - sx > w) {
            horizontalFollow_ = kRight;
        } else if (sx > 0 && p.x - a - sx < 0) {
            horizontalFollow_ = kLeft;
        }
    }
    if (verticalFollow_ == kIdle) {
        // The upper edge is measured from the top of the picture, the lower one from the person's
        // position. If both are near, up wins.
        if (sy > 0 && p.y - ph - b - sy < 0) {
            verticalFollow_ = kUp;
        } else if (scene.y > h + sy && p.y + b - sy > h) {
            verticalFollow_ = kDown;
        }
    }
    if (horizontalFollow_ == kRight) {
        if (scene.x > w + sx && p.x + w / 2 - sx > w) view.setScrollX(sx + step); else horizontalFollow_ = kIdle;
    } else if (horizontalFollow_ == kLeft) {
        if (sx > 0 && p.x - w / 2 - sx < 0) view.setScrollX(sx - step); else horizontalFollow_ = kIdle;
    }
    if (verticalFollow_ == kDown) {
        if (scene.y > h + sy && p.y - ph / 2 + h / 2 - sy > h) view.setScrollY(sy + step); else verticalFollow_ = kIdle;
    } else if (verticalFollow_ == kUp) {
        if (sy > 0 && p.y - ph / 2 - h / 2 - sy < 0) view.setScrollY(sy - step); else verticalFollow_ = kIdle;
    }
}

void TViewScroller::startScrollToPoint(TPoint point, bool centred, const TView& view) {
    scrollToPoint_ = true;
    // The target may lie outside the scene: centring x 100 in a 640 wide view gives -220, and the
    // view then stops at 0.
    scrollTarget_ = centred ? TPoint{point.x - view.getWidth() / 2, point.y - view.getHeight() / 2} : point;
}

void TViewScroller::finishScrollToPoint(TView& view) {
    view.setScrollX(static_cast<float>(scrollTarget_.x));
    view.setScrollY(static_cast<float>(scrollTarget_.y));
    scrollToPoint_ = false;
}

void TViewScroller::centreOn(TView& view, const TGamePerson& person) {
    const TPoint p = person.position();
    // A position of (-1, -1) counts as no place: the view stays, but the follow states are still
    // reset.
    if (p.x != -1 || p.y != -1) {
        view.setScrollX(static_cast<float>(p.x - view.getWidth() / 2));
        view.setScrollY(static_cast<float>(p.y - view.getHeight() / 2 - person.pictureHeight() / 2));
    }
    horizontalFollow_ = kIdle;
    verticalFollow_ = kIdle;
}

void TViewScroller::restore(TPoint target, bool toPoint, int horizontal, int vertical) {
    scrollTarget_ = target;
    scrollToPoint_ = toPoint;
    // stepFollowing neither moves on nor clears a state foreign to its axis, so a value such as
    // kUp here would end horizontal following for good.
    horizontalFollow_ = horizontal == kLeft || horizontal == kRight ? horizontal : kIdle;
    verticalFollow_ = vertical == kUp || vertical == kDown ? vertical : kIdle;
}
