#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/Rect.h"
#include "graphics/CodecTestSupport.h"
#include "graphics/Colour.h"

// The frame that sprites drawn as OpenGL quads should give, worked out on the CPU from the
// rules of fixed-function OpenGL: a picture is cut into tiles of at most 256 x 256, each tile
// the top-left part of a zero-padded power-of-two texture sampled linearly with wrap-around at
// the quad's pixel centres, and blended over the frame by its alpha. Each pixel also keeps how
// far a renderer may stray from it: 0 where a texel is copied or left alone, more where texels
// are mixed by alpha or by the filter.
class TReferenceFrame {
public:
    static constexpr int kTile = 256;
    // Blending rounds in 8 bits.
    static constexpr int kAlphaTolerance = 1;
    // Filters weigh texels in steps of 1/256 (up to 1 off) and round their sum.
    static constexpr int kFilterTolerance = 2;

    TReferenceFrame(int width, int height)
        : width_(width),
          height_(height),
          rgb_(std::size_t(width) * height * 3, 0),
          tolerance_(rgb_.size() / 3, 0) {}

    // Draws the source part of picture (inclusive rectangle) into the destination rectangle.
    // Without alpha the textures hold no alpha: every texel, padding too, is opaque.
    void drawSprite(const TRgbaPicture& picture, bool alpha, const TRect& source, const TRect& destination) {
        alpha_ = alpha;
        for (int y0 = 0; y0 < picture.height; y0 += kTile) {
            for (int x0 = 0; x0 < picture.width; x0 += kTile) {
                const TRect tile{x0, y0, std::min(x0 + kTile, picture.width),
                                 std::min(y0 + kTile, picture.height)};
                drawTile(picture, tile, source, destination);
            }
        }
    }

    TColour at(int x, int y) const {
        const std::uint8_t* p = &rgb_[(std::size_t(y) * width_ + x) * 3];
        return makeColour(p[0], p[1], p[2]);
    }
    int toleranceAt(int x, int y) const { return tolerance_[std::size_t(y) * width_ + x]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct TTexel {
        float r, g, b, a;
    };

    // The tile's rectangle is exclusive on the right and bottom, as the quads are.
    void drawTile(const TRgbaPicture& picture, const TRect& tile, const TRect& source,
                  const TRect& destination) {
        const int left = std::max(tile.left, source.left), right = std::min(tile.right, source.right + 1);
        const int top = std::max(tile.top, source.top), bottom = std::min(tile.bottom, source.bottom + 1);
        if (left >= right || top >= bottom) return;
        const float scaleX =
            float(destination.right - destination.left + 1) / float(source.right - source.left + 1);
        const float scaleY =
            float(destination.bottom - destination.top + 1) / float(source.bottom - source.top + 1);
        const float x0 = destination.left + (left - source.left) * scaleX;
        const float x1 = destination.left + (right - source.left) * scaleX;
        const float y0 = destination.top + (top - source.top) * scaleY;
        const float y1 = destination.top + (bottom - source.top) * scaleY;
        const bool filtered = scaleX != 1 || scaleY != 1;
        for (int py = std::max(0, int(std::ceil(y0 - 0.5f))); py < height_ && py + 0.5f < y1; ++py) {
            for (int px = std::max(0, int(std::ceil(x0 - 0.5f))); px < width_ && px + 0.5f < x1; ++px) {
                // The texel position under the pixel centre, in the tile's texels.
                const float u = (left - tile.left) + (px + 0.5f - x0) / (x1 - x0) * (right - left);
                const float v = (top - tile.top) + (py + 0.5f - y0) / (y1 - y0) * (bottom - top);
                blend(px, py, sample(picture, tile, u, v), filtered);
            }
        }
    }

    TTexel sample(const TRgbaPicture& picture, const TRect& tile, float u, float v) const {
        int textureWidth = 2, textureHeight = 2;
        while (textureWidth < tile.right - tile.left) textureWidth *= 2;
        while (textureHeight < tile.bottom - tile.top) textureHeight *= 2;
        const float s = u - 0.5f, t = v - 0.5f;
        const int i = int(std::floor(s)), j = int(std::floor(t));
        const float a = s - i, b = t - j;
        TTexel result{0, 0, 0, 0};
        const float weights[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
        for (int k = 0; k < 4; ++k) {
            const int x = ((i + k % 2) % textureWidth + textureWidth) % textureWidth;
            const int y = ((j + k / 2) % textureHeight + textureHeight) % textureHeight;
            const TTexel texel = texelAt(picture, tile, x, y);
            result.r += weights[k] * texel.r;
            result.g += weights[k] * texel.g;
            result.b += weights[k] * texel.b;
            result.a += weights[k] * texel.a;
        }
        return result;
    }

    // Texel (x, y) of the tile's texture: the picture's pixel, or zero in the padding.
    TTexel texelAt(const TRgbaPicture& picture, const TRect& tile, int x, int y) const {
        const float opaque = 255;
        if (x >= tile.right - tile.left || y >= tile.bottom - tile.top)
            return TTexel{0, 0, 0, alpha_ ? 0 : opaque};
        const std::uint8_t* p = picture.at(tile.left + x, tile.top + y);
        return TTexel{float(p[0]), float(p[1]), float(p[2]), alpha_ ? float(p[3]) : opaque};
    }

    void blend(int x, int y, const TTexel& texel, bool filtered) {
        std::uint8_t* p = &rgb_[(std::size_t(y) * width_ + x) * 3];
        const float alpha = texel.a / 255;
        const float colour[3] = {texel.r, texel.g, texel.b};
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::lround(colour[c] * alpha + p[c] * (1 - alpha)));
        const bool partial = texel.a != 0 && texel.a != 255;
        int& tolerance = tolerance_[std::size_t(y) * width_ + x];
        if (!filtered && texel.a == 255) tolerance = 0;
        if (filtered) tolerance += kFilterTolerance;
        if (partial) tolerance += kAlphaTolerance;
    }

    int width_;
    int height_;
    bool alpha_ = false;
    std::vector<std::uint8_t> rgb_;
    std::vector<int> tolerance_;
};
