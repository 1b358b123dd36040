/*
 * Hands each movie call to the renderer that is current at that moment. No renderer is remembered
 * between calls, so if the current one changes after openVideo, the later frames and closeVideo go
 * to the new one.
 */
#include "graphics/RendererVideoSurface.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"

namespace {

TGraphics* renderer() {
    return TGraphicsContext::get().getCurrent();
}

}  // namespace

TRect TRendererVideoSurface::getClientRect() const {
    TRect client;
    client.set(0, 0, width_, height_);
    return client;
}

bool TRendererVideoSurface::openVideo(int width, int height) {
    TGraphics* current = renderer();
    return current && current->openVideo(width, height);
}

bool TRendererVideoSurface::drawVideoFrame(const TBitmapHeader& header, const TRect& source,
                                           const TRect& destination, const uint8_t* bits) {
    TGraphics* current = renderer();
    return current && current->drawVideoFrame(header, source, destination, bits);
}

bool TRendererVideoSurface::closeVideo() {
    TGraphics* current = renderer();
    return current && current->closeVideo();
}
