/*
 * Answers capability queries, keeps the cooperative level and builds surfaces and clippers over a
 * shared platform, which holds the display mode. A level must be set first: createSurface fails
 * without one, and setDisplayMode needs the exclusive one. Set the mode before making surfaces,
 * because they take their format, and primaries also their size, from the display at that moment
 * and do not follow later changes. Faults on the platform can make these calls fail.
 */
#include "platform/ddraw/DirectDraw.h"

#include "platform/d3d9/D3DFaults.h"
#include "platform/ddraw/DDrawClipper.h"
#include "platform/ddraw/DDrawPlatform.h"
#include "platform/ddraw/DDrawSurface.h"

std::unique_ptr<TDirectDraw> TDirectDraw::create(TDDPlatform& platform) {
    if (platform.faults().unavailable) return nullptr;
    return std::make_unique<TDirectDraw>(platform);
}

TDirectDraw::TDirectDraw(TDDPlatform& platform) : platform_(platform) {
    ++platform_.counters().liveObjects;
}

TDirectDraw::~TDirectDraw() {
    platform_.setDisplay(platform_.getDesktop());
    --platform_.counters().liveObjects;
}

TDDResult TDirectDraw::getCaps(TDDCaps& caps) const {
    if (platform_.faults().failCaps) return DDResult::kGeneric;
    caps.caps2 = platform_.faults().caps2;
    return DDResult::kOk;
}

TDDResult TDirectDraw::setCooperativeLevel(TWindowFrame*, std::uint32_t flags) {
    const bool exclusive = flags & DDScl::kExclusive, fullScreen = flags & DDScl::kFullScreen;
    // Exclusive and full screen must come together or not at all, and exclusive rules out normal.
    if (exclusive != fullScreen || (exclusive && (flags & DDScl::kNormal))) return DDResult::kInvalidParams;
    // Dropping to a windowed level undoes an earlier setDisplayMode.
    if (!exclusive) platform_.setDisplay(platform_.getDesktop());
    level_ = flags;
    return DDResult::kOk;
}

TDDResult TDirectDraw::setDisplayMode(int width, int height, int bitsPerPixel, int refreshRate,
                                      std::uint32_t) {
    if (!(level_ & DDScl::kExclusive)) return DDResult::kNoCooperativeLevel;
    if (platform_.faults().failDisplayMode || width <= 0 || height <= 0 ||
        (bitsPerPixel != 16 && bitsPerPixel != 32)) {
        return DDResult::kUnsupported;
    }
    const TD3DFormat format = bitsPerPixel == 32 ? TD3DFormat::X8R8G8B8 : TD3DFormat::R5G6B5;
    platform_.setDisplay(TD3DDisplayMode{width, height, refreshRate, format});
    return DDResult::kOk;
}

TDDResult TDirectDraw::createSurface(const TDDSurfaceDesc& desc, TDDSurface*& surface) {
    if (!level_) return DDResult::kNoCooperativeLevel;
    if (TD3DFaults::take(platform_.faults().failCreates)) return DDResult::kOutOfMemory;
    return desc.caps & DDSCaps::kPrimarySurface ? createPrimary(desc, surface)
                                                : createOffscreen(desc, surface);
}

TDDResult TDirectDraw::createPrimary(const TDDSurfaceDesc& desc, TDDSurface*& surface) {
    const TD3DDisplayMode& display = platform_.getDisplay();
    const bool flipping = desc.caps & DDSCaps::kFlip;
    // A primary without the flip bit skips these tests and can be made at either level; having no
    // back buffer, it is shown as a windowed one.
    if (flipping &&
        (!(level_ & DDScl::kExclusive) || !(desc.caps & DDSCaps::kComplex) || desc.backBufferCount != 1)) {
        return DDResult::kInvalidParams;
    }
    // A primary is marked as video memory even if system memory was asked for.
    const std::uint32_t caps = (desc.caps & ~DDSCaps::kSystemMemory) | DDSCaps::kVideoMemory;
    auto* primary =
        new TDDSurface(platform_, caps, TPixelSurface(display.width, display.height, display.format));
    if (flipping) {
        // Without the primary bit, drawing on the back buffer shows nothing until a flip swaps its
        // pixels to the front.
        const std::uint32_t backCaps =
            (caps & ~(DDSCaps::kPrimarySurface | DDSCaps::kFlip)) | DDSCaps::kBackBuffer;
        // The primary takes over the new surface's only reference and releases it in its
        // destructor.
        primary->attachBackBuffer(new TDDSurface(
            platform_, backCaps, TPixelSurface(display.width, display.height, display.format)));
        // Set only for a flipping chain, so a windowed primary answers gamma calls with
        // kUnsupported.
        primary->setGammaAllowed(platform_.faults().caps2 & DDCaps2::kPrimaryGamma);
    }
    ++platform_.counters().videoSurfaces;
    surface = primary;
    return DDResult::kOk;
}

TDDResult TDirectDraw::createOffscreen(const TDDSurfaceDesc& desc, TDDSurface*& surface) {
    const TD3DDisplayMode& display = platform_.getDisplay();
    const bool system = desc.caps & DDSCaps::kSystemMemory;
    if (!system) {
        // Without the wide-surface bit, an 800x100 surface on a 640x480 display is refused. System
        // memory skips both this limit and the video-memory fault.
        const bool tooWide = !(platform_.faults().caps2 & DDCaps2::kWideSurfaces) &&
                             (desc.width > display.width || desc.height > display.height);
        if (tooWide || TD3DFaults::take(platform_.faults().failVideoMemory))
            return DDResult::kOutOfVideoMemory;
    }
    TPixelSurface pixels(desc.width, desc.height, display.format);
    // Tested before the surface object exists, so a bad size leaves nothing to release or count.
    if (!pixels.isValid()) return DDResult::kInvalidParams;
    // Exactly one memory bit is kept; system memory wins if both were asked for.
    const std::uint32_t memory = system ? DDSCaps::kSystemMemory : DDSCaps::kVideoMemory;
    surface =
        new TDDSurface(platform_, (desc.caps & ~(DDSCaps::kSystemMemory | DDSCaps::kVideoMemory)) | memory,
                       std::move(pixels));
    ++(system ? platform_.counters().systemSurfaces : platform_.counters().videoSurfaces);
    return DDResult::kOk;
}

TDDResult TDirectDraw::createClipper(TDDClipper*& clipper) {
    // Needs no cooperative level; the caller owns the one reference it starts with.
    clipper = new TDDClipper(platform_);
    return DDResult::kOk;
}
