#pragma once

#include "graphics/RecordingGraphics.h"
#include "graphics/Sprite.h"

// A renderer whose snapshot is a frame of one colour of the given size (0 x 0: no snapshot).
class TSnapshotGraphics : public TRecordingGraphics {
public:
    TSnapshotGraphics(int width, int height) : width_(width), height_(height) {}

    void snapshotToPicture(TSprite& sprite) override {
        if (width_ <= 0) return;
        TPixelBuffer frame;
        frame.setPacked(width_, height_, 4);
        frame.allocatePixels();
        for (int i = 0; i < width_ * height_; ++i) frame.writePixel(frame.pixels() + 4 * i, 200, 100, 50, 255);
        sprite.fromSnapshot(frame);
    }

private:
    int width_;
    int height_;
};
