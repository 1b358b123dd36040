#pragma once

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "platform/media/VideoSurface.h"

// The game window's surface for movie frames as the game wires it: the current renderer
// draws them into a client area of the given size.
class TRendererVideoSurface : public TVideoSurface {
public:
    TRendererVideoSurface(int width, int height) : width_(width), height_(height) {}

    TRect getClientRect() const override {
        TRect client;
        client.set(0, 0, width_, height_);
        return client;
    }
    bool openVideo(int width, int height) override { return renderer().openVideo(width, height); }
    bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                        const uint8_t* bits) override {
        return renderer().drawVideoFrame(header, source, destination, bits);
    }
    bool closeVideo() override { return renderer().closeVideo(); }

private:
    static TGraphics& renderer() { return *TGraphicsContext::get().getCurrent(); }

    int width_;
    int height_;
};
