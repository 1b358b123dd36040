/*
 * Holds a view's place, size and scroll, and copies them into the shared currentView on publish.
 * The setters change only the view itself, so a change reaches the sprites only after the next
 * publish.
 */
#include "engine/View.h"

#include <algorithm>

#include "graphics/ViewRecord.h"

namespace {

// The exact scroll clamped to [0, scene - view].
float clampScroll(float value, int scene, int view) {
    // The lower bound is applied last: a 500 wide scene in a 640 wide view gives a limit of -140,
    // which then becomes 0.
    return std::max(std::min(value, static_cast<float>(scene - view)), 0.0f);
}

}  // namespace

void TView::setSize(int width, int height) {
    position_ = TPoint{0, 0};
    scroll_ = TPoint{0, 0};
    width_ = sceneWidth_ = width;
    height_ = sceneHeight_ = height;
    viewRect_ = TRect{0, 0, width - 1, height - 1};
    scrollX_ = scrollY_ = 0.0f;
}

void TView::setSceneSize(int width, int height) {
    // The scroll is not clamped again here; that happens at the next setScrollX or setScrollY.
    sceneWidth_ = width;
    sceneHeight_ = height;
}

void TView::setRect(int x, int y, int width, int height) {
    position_ = TPoint{x, y};
    width_ = width;
    height_ = height;
}

void TView::setScrollX(float x) {
    scrollX_ = clampScroll(x, sceneWidth_, width_);
    // The fraction stays in scrollX_, so steps below one pixel add up: three of 0.4 move the view
    // by one.
    scroll_.x = static_cast<int>(scrollX_);
}

void TView::setScrollY(float y) {
    scrollY_ = clampScroll(y, sceneHeight_, height_);
    scroll_.y = static_cast<int>(scrollY_);
}

void TView::publish() {
    const int left = position_.x + scroll_.x;
    const int top = position_.y + scroll_.y;
    viewRect_ = TRect{left, top, left + width_ - 1, top + height_ - 1};
    currentView.positionX = position_.x;
    currentView.positionY = position_.y;
    currentView.scrollX = scroll_.x;
    currentView.scrollY = scroll_.y;
    currentView.width = width_;
    currentView.height = height_;
    currentView.sceneWidth = sceneWidth_;
    currentView.sceneHeight = sceneHeight_;
    currentView.viewRect = viewRect_;
}
