#pragma once

#include <cstdint>

#include "platform/d3d9/RasterState.h"

// The fixed-function pixel pipeline: texture sampling (point or bilinear, wrapped), the texture
// stages (DISABLE, SELECTARG1, MODULATE, LERP over TEXTURE, CURRENT, DIFFUSE, SPECULAR) and
// the frame-buffer blend. Colours are 0xAARRGGBB; products of channels are a x b / 255 rounded.
class TPixelShader {
public:
    explicit TPixelShader(const TRasterState& state);

    // The colour of a pixel from its interpolated colours and texture coordinates.
    std::uint32_t shade(std::uint32_t diffuse, std::uint32_t specular, const float* u, const float* v) const;
    // The texel of stage's texture at (u, v); opaque white without texture.
    std::uint32_t sample(int stage, float u, float v) const;
    // The blended colour of source over dest.
    std::uint32_t blend(std::uint32_t source, std::uint32_t dest) const;
    // Whether shade is the texel of stage 0 alone when the diffuse colour is opaque white.
    bool isTextureCopy() const { return textureCopy_; }
    bool isBlending() const { return state_.alphaBlend; }
    // Blending is source alpha over inverse source alpha.
    bool isAlphaOver() const;
    // How many texture-coordinate sets shade reads (0 to 2).
    int coordinateSets() const { return coordinateSets_; }

private:
    // A stage's operations and where its arguments lie among the inputs, read out of its
    // states once per draw.
    struct TStagePlan {
        std::uint32_t colourOp, colourArgs[3], alphaOp, alphaArgs[3];
    };

    const TRasterState& state_;
    TStagePlan plans_[kD3DStageCount] = {};
    int activeStages_ = 0;
    int coordinateSets_ = 0;
    bool textureCopy_ = false;
    // One stage of texture x diffuse with the texture's alpha, the usual sprite and particle
    // setup, shaded without looking up its operations.
    bool textureTimesDiffuse_ = false;
};

// lround of a channel value known not to be negative: the float plus a half is exact in double.
inline std::uint32_t roundChannel(float value) {
    return std::uint32_t(double(value) + 0.5);
}

// a x b / 255, rounded to the nearest.
inline std::uint32_t mulChannel(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// source x its alpha + dest x (1 - source alpha), every channel (alpha too) rounded once; two
// channels at a time in the 16-bit halves of a word.
inline std::uint32_t blendOver(std::uint32_t source, std::uint32_t dest) {
    const std::uint32_t a = source >> 24, inverse = 255 - a;
    std::uint32_t rb = (source & 0xFF00FFu) * a + (dest & 0xFF00FFu) * inverse + 0x800080u;
    rb = ((rb + (rb >> 8 & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t ag = (source >> 8 & 0xFF00FFu) * a + (dest >> 8 & 0xFF00FFu) * inverse + 0x800080u;
    ag = (ag + (ag >> 8 & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}
