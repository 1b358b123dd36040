#pragma once

#include <cstdint>

#include "platform/d3d9/D3DTypes.h"

class TPixelSurface;

// One texture stage as the pixel pipeline reads it.
struct TRasterStage {
    std::uint32_t state[int(TD3DStageState::Count)] = {};
    const TPixelSurface* texture = nullptr;
    bool linearFilter = false;

    std::uint32_t get(TD3DStageState which) const { return state[int(which)]; }
};

// What a draw needs from the device's states: texture stages, blending and culling.
struct TRasterState {
    TRasterStage stages[kD3DStageCount];
    bool alphaBlend = false;
    TD3DBlend srcBlend = TD3DBlend::One;
    TD3DBlend destBlend = TD3DBlend::Zero;
    TD3DCull cull = TD3DCull::CounterClockwise;
};

// A vertex after transformation: screen position, depth, colours (0xAARRGGBB) and two
// texture-coordinate sets.
struct TRasterVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    std::uint32_t diffuse = 0xFFFFFFFFu;
    std::uint32_t specular = 0;
    float u[2] = {0, 0};
    float v[2] = {0, 0};
    bool clipped = false;  // outside the near or far plane: its primitives are dropped
};
