#pragma once

#include "platform/d3d9/D3DResource.h"
#include "platform/d3d9/PixelSurface.h"

// A surface: a back buffer, an offscreen plain surface or the one level of a texture. Locks
// are bounds-checked and do not nest.
class TD3DSurface : public TD3DResource {
public:
    TD3DSurface(TD3DDevice& device, TD3DPool pool, std::uint32_t usage, TPixelSurface pixels)
        : TD3DResource(device, pool, usage), pixels_(std::move(pixels)) {}

    // The rectangle's pixels (null: all) for reading and writing; INVALIDCALL when the
    // rectangle leaves the surface, the surface is locked already or a fault is injected.
    TD3DResult lockRect(TD3DLockedRect& locked, const TD3DRect* rect, std::uint32_t flags);
    TD3DResult unlockRect();
    TD3DResult getDesc(TD3DSurfaceDesc& desc) const;
    bool isLocked() const { return locked_; }

    TPixelSurface& pixels() { return pixels_; }
    const TPixelSurface& pixels() const { return pixels_; }

private:
    TPixelSurface pixels_;
    bool locked_ = false;
};
