#pragma once

#include "base/Point.h"
#include "base/Rect.h"

// A rectangular window onto a scene that may be larger than it: position in the game window,
// size, scene size and scroll. Before it draws, a view publishes itself as the current view,
// from which every sprite computes where it lands.
class TView {
public:
    virtual ~TView() = default;

    virtual void draw() = 0;

    // At (0,0), unscrolled, with a scene as large as the view.
    void setSize(int width, int height);
    void setSceneSize(int width, int height);
    int getSceneWidth() const { return sceneWidth_; }
    int getSceneHeight() const { return sceneHeight_; }
    // Position and size; the scene size stays.
    void setRect(int x, int y, int width, int height);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    TPoint getPosition() const { return position_; }
    // The scene point at the view's top-left corner.
    TPoint getScroll() const { return scroll_; }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }
    // Clamped to the scene (0 when the scene is narrower than the view); the integer scroll
    // is the exact one truncated.
    void setScrollX(float x);
    void setScrollY(float y);
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }

    // A game-window point as a scene point.
    TPoint screenToView(TPoint p) const { return TPoint{p.x + scroll_.x - position_.x, p.y + scroll_.y - position_.y}; }
    // Makes this the current view (see currentView).
    void publish();

private:
    bool visible_ = true;
    bool scrollEnabled_ = false;
    TPoint position_{-1, -1};
    TPoint scroll_{-1, -1};
    int width_ = -1;
    int height_ = -1;
    int sceneWidth_ = -1;
    int sceneHeight_ = -1;
    TRect viewRect_{0, 0, 0, 0};
    float scrollX_ = 0.0f;
    float scrollY_ = 0.0f;
};
