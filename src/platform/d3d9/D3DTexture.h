#pragma once

#include "platform/d3d9/D3DSurface.h"

// A texture of one level: its pixels are a surface the sampler reads.
class TD3DTexture : public TD3DResource {
public:
    TD3DTexture(TD3DDevice& device, TD3DPool pool, std::uint32_t usage, TPixelSurface pixels)
        : TD3DResource(device, pool, usage), level_(device, pool, usage, std::move(pixels)) {}

    // As TD3DSurface::lockRect, for level 0 (any other level: INVALIDCALL).
    TD3DResult lockRect(int level, TD3DLockedRect& locked, const TD3DRect* rect, std::uint32_t flags);
    TD3DResult unlockRect(int level);
    TD3DResult getLevelDesc(int level, TD3DSurfaceDesc& desc) const;

    const TPixelSurface& pixels() const { return level_.pixels(); }

private:
    TD3DSurface level_;
};
