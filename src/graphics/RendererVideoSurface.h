#pragma once

#include "platform/media/VideoSurface.h"

class TGraphics;

// The game window's surface for movie frames: whichever renderer is current when a frame comes
// draws it, in the game's frame of width x height pixels (the renderers' screen pixels; in full
// screen the renderer fits that frame to the display). Without a current renderer every call
// answers false.
class TRendererVideoSurface : public TVideoSurface {
public:
    TRendererVideoSurface(int width, int height) : width_(width), height_(height) {}
    // The game's frame has become width x height pixels (the window was resized).
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    TRect getClientRect() const override;
    bool openVideo(int width, int height) override;
    bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                        const uint8_t* bits) override;
    bool closeVideo() override;

private:
    int width_;
    int height_;
};
