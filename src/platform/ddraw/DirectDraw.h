#pragma once

#include <memory>

#include "platform/ddraw/DDrawTypes.h"

class TDDClipper;
class TDDPlatform;
class TDDSurface;
class TWindowFrame;

// The DirectDraw 7 object of the software display: capabilities, the cooperative level, the
// display mode, and the surfaces and clippers made on the platform. Surfaces and clippers
// live on their own references and may outlive it. Its end gives the desktop its mode back.
class TDirectDraw {
public:
    // The object for the default device on the platform (borrowed); null when the platform has
    // no DirectDraw (an injected fault).
    static std::unique_ptr<TDirectDraw> create(TDDPlatform& platform);

    explicit TDirectDraw(TDDPlatform& platform);
    ~TDirectDraw();
    TDirectDraw(const TDirectDraw&) = delete;
    TDirectDraw& operator=(const TDirectDraw&) = delete;

    TDDResult getCaps(TDDCaps& caps) const;
    // window borrowed; DDSCL_EXCLUSIVE must come with DDSCL_FULLSCREEN.
    TDDResult setCooperativeLevel(TWindowFrame* window, std::uint32_t flags);
    // Only with the exclusive level; 16 or 32 bits per pixel.
    TDDResult setDisplayMode(int width, int height, int bitsPerPixel, int refreshRate, std::uint32_t flags);
    // A primary (with a flipping chain of desc.backBufferCount = 1 when FLIP | COMPLEX, full
    // screen only) or an offscreen plain surface of desc's size, in the display's format. An
    // offscreen surface goes to video memory unless SYSTEMMEMORY is asked for; video memory
    // refuses one wider or taller than the display without the wide-surface cap. The out
    // pointer holds one reference.
    TDDResult createSurface(const TDDSurfaceDesc& desc, TDDSurface*& surface);
    TDDResult createClipper(TDDClipper*& clipper);

private:
    TDDResult createPrimary(const TDDSurfaceDesc& desc, TDDSurface*& surface);
    TDDResult createOffscreen(const TDDSurfaceDesc& desc, TDDSurface*& surface);

    TDDPlatform& platform_;
    std::uint32_t level_ = 0;
};
