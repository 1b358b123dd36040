#pragma once

#include <cstdint>

#include "graphics/RecordingGraphics.h"
#include "graphics/Sprite.h"

// Makes sprite a snapshot: a frame of one colour.
inline void fillSnapshot(TSprite& sprite, int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    TPixelBuffer frame;
    frame.setPacked(width, height, 4);
    frame.allocatePixels();
    for (int i = 0; i < width * height; ++i) frame.writePixel(frame.pixels() + 4 * i, red, green, blue, 255);
    sprite.fromSnapshot(frame);
}

// A renderer whose snapshot is a frame of one colour of the given size (0 x 0: no snapshot).
class TSnapshotGraphics : public TRecordingGraphics {
public:
    TSnapshotGraphics(int width, int height) : width_(width), height_(height) {}

    void snapshotToPicture(TSprite& sprite) override {
        if (width_ > 0) fillSnapshot(sprite, width_, height_, 200, 100, 50);
    }

private:
    int width_;
    int height_;
};
