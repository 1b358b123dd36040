/*
 * Turns pictures into offscreen surfaces, blits them to the back surface and writes video frames.
 * A sprite handle is the surface pointer itself: createSprite gives it out, drawSprite casts it
 * back and destroySprite releases it, after which it must not be used. Video at its own size is
 * written straight to the back surface, while scaled video goes through videoSurface_ and so needs
 * openVideo first. Pixels are written under a lock, which ends before the surface is blitted.
 */
#include <cstring>

#include "base/Log.h"
#include "graphics/KeyedPictureBuffer.h"
#include "graphics/ddraw/GraphicsDD.h"
#include "platform/ddraw/DDrawPlatform.h"
#include "platform/ddraw/DDrawSurface.h"
#include "platform/ddraw/DirectDraw.h"
#include "platform/media/BitmapHeader.h"

// Pictures, sprites and video frames of the DirectDraw back end.

namespace {

// The incoming rectangles name their last pixel, while the blits take edges one past it: left 0
// and right 31 become 0 and 32, a width of 32.
TD3DRect exclusive(const TRect& rect) {
    return TD3DRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

}  // namespace

std::unique_ptr<TPixelBuffer> TGraphicsDD::createPictureBuffer(const TSpriteDef& description, bool) {
    return newKeyedPictureBuffer(description, "TGraphicsDD");
}

// Video memory first; a surface larger than the game goes to system memory at once on a device
// without wide surfaces.
TDDSurface* TGraphicsDD::createSurface(int width, int height) {
    TDDSurfaceDesc desc;
    desc.caps = DDSCaps::kOffscreenPlain;
    desc.width = width;
    desc.height = height;
    // One side too long is enough: in an 800 x 600 game without wide surfaces, a 1024 x 64 picture
    // goes to system memory.
    const bool fitsVideo = wideSurfaces_ || (width <= width_ && height <= height_);
    desc.caps |= fitsVideo ? DDSCaps::kVideoMemory : DDSCaps::kSystemMemory;
    TDDSurface* surface = tryCreateSurface(desc);
    // The second try is only for surfaces that were refused video memory; the others have already
    // been tried in system memory.
    if (!surface && fitsVideo) {
        desc.caps = DDSCaps::kOffscreenPlain | DDSCaps::kSystemMemory;
        surface = tryCreateSurface(desc);
    }
    if (!surface) logLine("DirectDraw: could not create sprite");
    return surface;
}

TDDSurface* TGraphicsDD::tryCreateSurface(TDDSurfaceDesc& desc) {
    TDDSurface* surface = nullptr;
    if (!directDraw_ || ddFailed(directDraw_->createSurface(desc, surface))) return nullptr;
    return surface;
}

// Any key point but (-1, -1) keys the surface with the colour found there.
bool TGraphicsDD::createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool, bool) {
    // Rows are copied without conversion, so only 32-bit pictures that still hold their pixels are
    // accepted.
    if (picture.bytesPerPixel != 4 || !picture.hasPixels()) return false;
    TDDSurface* surface = createSurface(picture.width, picture.height);
    if (!surface) return false;
    const bool keyed = !(picture.keyX == -1 && picture.keyY == -1);
    if (keyed) {
        // The key must have the byte order of the copied pixels, hence surfaceColour. Equal low
        // and high ends make the key exactly one colour.
        const std::uint32_t key = surfaceColour(picture.readPixel(picture.keyX, picture.keyY));
        surface->setColourKey(kDDColourKeySrcBlt, TDDColourKey{key, key});
    }
    TDDSurfaceDesc locked;
    if (ddFailed(surface->lock(nullptr, locked, kDDLockWait))) {
        // No handle has been given out yet, so the surface must be released here or it would leak;
        // the caller's handle stays unchanged.
        surface->release();
        return false;
    }
    const std::size_t rowBytes = std::size_t(picture.width) * (locked.pixelFormat.bitCount / 8);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(locked.bits + std::size_t(y) * locked.pitch, picture.getRow(y), rowBytes);
    }
    surface->unlock();
    // From here the caller holds the surface's reference, until destroySprite gives it up.
    handle = surface;
    return true;
}

bool TGraphicsDD::drawSprite(TPictureHandle handle, int, int, bool transparentPixel, const TRect& source,
                             const TRect& destination) {
    if (!back_ || !handle) return false;
    auto& surface = *static_cast<TDDSurface*>(handle);
    const TD3DRect from = exclusive(source), to = exclusive(destination);
    // bltFast cannot scale, so it serves only rectangles of equal size; the rest are stretched by
    // blt. In both cases the colour key counts only when transparentPixel is set.
    if (from.width() == to.width() && from.height() == to.height()) {
        back_->bltFast(to.left, to.top, surface, &from,
                       DDBltFast::kWait | (transparentPixel ? DDBltFast::kSrcColourKey : 0));
    } else {
        back_->blt(&to, &surface, &from, DDBlt::kWait | (transparentPixel ? DDBlt::kKeySrc : 0));
    }
    return true;
}

void TGraphicsDD::destroySprite(TPictureHandle handle) {
    if (handle) static_cast<TDDSurface*>(handle)->release();
}

bool TGraphicsDD::openVideo(int width, int height) {
    if (videoSurface_) videoSurface_->release();
    // The result is stored even when it is null, so the member never keeps the surface released
    // just above.
    videoSurface_ = createSurface(width, height);
    if (!videoSurface_) {
        logLine("DirectDraw: could not create temp surface for video frame");
        return false;
    }
    // A new surface has undefined contents, so it is blanked before anything can be blitted from
    // it.
    videoSurface_->blt(nullptr, nullptr, nullptr, DDBlt::kColourFill | DDBlt::kWait, 0);
    return true;
}

bool TGraphicsDD::closeVideo() {
    if (videoSurface_) videoSurface_->release();
    videoSurface_ = nullptr;
    return true;
}

// A frame whose source and destination differ in size is scaled through the video surface;
// one of the same size is centred on the back surface.
bool TGraphicsDD::drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                                 const std::uint8_t* bits) {
    if (!back_ || !bits) return false;
    const TD3DRect from = exclusive(source), to = exclusive(destination);
    const bool scaled = from.width() != to.width() || from.height() != to.height();
    // On an 800 x 600 back surface a 640 x 480 frame starts at (80, 60). A larger frame gets a
    // negative start, and writeVideoRows cuts off the overhang.
    if (!scaled)
        return writeVideoRows(header, bits, *back_, (width_ - header.width) / 2,
                              (height_ - header.height) / 2);
    if (!videoSurface_ || !writeVideoRows(header, bits, *videoSurface_, 0, 0)) return false;
    return !ddFailed(back_->blt(&to, videoSurface_, &from, DDBlt::kWait));
}

// Rows of 24-bit pixels, bottom row first, into the 32-bit surface at (left, top); what lies
// outside the surface is cut off.
bool TGraphicsDD::writeVideoRows(const TBitmapHeader& header, const std::uint8_t* bits, TDDSurface& surface,
                                 int left, int top) {
    TDDSurfaceDesc locked;
    if (ddFailed(surface.lock(nullptr, locked, kDDLockWait))) return false;
    // Rows of a 24-bit DIB are padded to a multiple of four bytes: 5 pixels take 16 bytes, not 15.
    // Each row's start is therefore computed from the stride.
    const int sourceStride = dibRowBytes(header.width);
    for (int row = 0; row < header.height; ++row) {
        const int y = top + header.height - 1 - row;
        if (y < 0 || y >= locked.height) continue;
        const std::uint8_t* in = bits + std::size_t(row) * sourceStride;
        // The source pointer advances for cut-off pixels too, so the visible ones stay aligned
        // when left is negative.
        for (int x = 0; x < header.width; ++x, in += 3) {
            const int at = left + x;
            if (at >= 0 && at < locked.width)
                std::memcpy(locked.bits + std::size_t(y) * locked.pitch + at * 4, in, 3);
        }
    }
    surface.unlock();
    return true;
}
