#pragma once

#include <cstdint>

#include "base/Rect.h"

// The view that sprites are placed in: published by the views and the game host before they
// draw, read by TSprite::computeDrawRects.
struct TViewRecord {
    std::int32_t positionX = -1;
    std::int32_t positionY = -1;
    std::int32_t scrollX = -1;
    std::int32_t scrollY = -1;
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::int32_t sceneWidth = 0;
    std::int32_t sceneHeight = 0;
    // The visible part of the scene: position + scroll over the view size.
    TRect viewRect{-1, -1, -1, -1};

    // Back to the state at program start.
    void reset() { *this = TViewRecord(); }
};

// The one current view of the process.
extern TViewRecord currentView;
