#pragma once

#include <optional>

#include "platform/d3d9/PixelSurface.h"
#include "platform/ddraw/DDrawTypes.h"

class TDDClipper;
class TDDPlatform;

// A DirectDraw surface on the shared pixel core: the visible primary (with, in full screen, the
// back buffer of its flipping chain attached), or an offscreen plain surface in video or system
// memory. Blits and locks follow DirectDraw's rules: rectangles must lie inside the surfaces
// (a clipper on the destination cuts it to the window instead), a locked surface takes no
// blit, locks do not nest. Whatever reaches the primary is shown through the present target:
// windowed, the part under the window's client area; full screen, the whole front through the
// gamma ramp. Reference counted: its creator holds one reference; it deletes itself at 0.
class TDDSurface {
public:
    // caps: the DDSCaps bits it was made with (the memory bit included).
    TDDSurface(TDDPlatform& platform, std::uint32_t caps, TPixelSurface pixels);
    TDDSurface(const TDDSurface&) = delete;
    TDDSurface& operator=(const TDDSurface&) = delete;

    int addRef() { return ++references_; }
    int release();

    // The pixels of rect (null: all) with pitch and format; SURFACEBUSY when locked already,
    // INVALIDRECT when rect leaves the surface.
    TDDResult lock(const TD3DRect* rect, TDDSurfaceDesc& desc, std::uint32_t flags);
    TDDResult unlock();
    TDDResult getPixelFormat(TDDPixelFormat& format) const;
    TDDResult setColourKey(std::uint32_t flags, const TDDColourKey& key);

    // destRect (null: all) from source's sourceRect (null: all), stretched with the nearest
    // pixel; COLORFILL fills destRect with fillColour, a raw pixel of this surface's format;
    // KEYSRC skips the source's key colour.
    TDDResult blt(const TD3DRect* destRect, TDDSurface* source, const TD3DRect* sourceRect,
                  std::uint32_t flags, std::uint32_t fillColour = 0);
    // sourceRect of source at its own size with its top-left at (x, y).
    TDDResult bltFast(int x, int y, TDDSurface& source, const TD3DRect* sourceRect, std::uint32_t flags);
    // Shows the back buffer and makes the shown frame the back buffer (primary of a chain only).
    TDDResult flip(std::uint32_t flags);
    // The back buffer of a flipping primary, with a reference added.
    TDDResult getAttachedSurface(std::uint32_t caps, TDDSurface*& surface);
    TDDResult setClipper(TDDClipper* clipper);

    // The gamma control of a full-screen primary on a device with primary gamma.
    TDDResult getGammaRamp(TDDGammaRamp& ramp) const;
    TDDResult setGammaRamp(std::uint32_t flags, const TDDGammaRamp& ramp);

    // --- For the DirectDraw object and tests ---
    void attachBackBuffer(TDDSurface* back) { attached_ = back; }
    void setGammaAllowed(bool allowed) { gammaAllowed_ = allowed; }
    std::uint32_t getCaps() const { return caps_; }
    const TPixelSurface& pixels() const { return pixels_; }
    TPixelSurface& pixels() { return pixels_; }

private:
    ~TDDSurface();

    bool isPrimary() const { return caps_ & DDSCaps::kPrimarySurface; }
    std::optional<std::uint32_t> sourceKeyArgb(bool wanted) const;
    TDDResult copyFrom(TDDSurface& source, const TD3DRect& from, const TD3DRect& to, bool keyed);
    void show() const;

    TDDPlatform& platform_;
    std::uint32_t caps_;
    TPixelSurface pixels_;
    int references_ = 1;
    bool locked_ = false;
    std::optional<std::uint32_t> sourceKey_;
    TDDSurface* attached_ = nullptr;
    TDDClipper* clipper_ = nullptr;
    bool gammaAllowed_ = false;
    TDDGammaRamp gamma_;
};
