/*
 * Draws frames through a surface that stays open between draws for one frame size. A frame of
 * another size closes and reopens it first.
 */
#include "platform/media/DrawDib.h"

#include "platform/media/BitmapHeader.h"
#include "platform/media/VideoSurface.h"

namespace {

TRect rectOf(int32_t x, int32_t y, int32_t width, int32_t height) {
    TRect rect;
    // The far corner is the last pixel inside: x 10 and width 5 give 10 to 14.
    rect.set(x, y, x + width - 1, y + height - 1);
    return rect;
}

}  // namespace

bool TDrawDib::prepare(int32_t width, int32_t height) {
    if (openWidth_ == width && openHeight_ == height) return true;
    close();
    // The size is stored after a successful opening, so a failed one is tried again at the next
    // draw.
    if (!surface_.openVideo(width, height)) return false;
    openWidth_ = width;
    openHeight_ = height;
    return true;
}

bool TDrawDib::draw(int32_t destX, int32_t destY, int32_t destWidth, int32_t destHeight,
                    const TDibFrame& frame, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                    int32_t sourceHeight) {
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
    if (!prepare(frame.header.width, frame.header.height)) return false;
    return surface_.drawVideoFrame(frame.header, rectOf(sourceX, sourceY, sourceWidth, sourceHeight),
                                   rectOf(destX, destY, destWidth, destHeight), frame.bits.data());
}

void TDrawDib::close() {
    // Width 0 marks a closed surface, which makes repeated calls harmless.
    if (openWidth_ == 0) return;
    surface_.closeVideo();
    openWidth_ = 0;
    openHeight_ = 0;
}
