#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/d3d9/D3DTypes.h"

// A block of pixels in one of the formats of PixelFormat.h, rows pitch bytes apart, top row
// first: the memory behind every software surface, texture and back buffer (Direct3D and
// DirectDraw alike). Rectangles are exclusive at right and bottom; a null rectangle means the
// whole surface.
class TPixelSurface {
public:
    TPixelSurface() = default;
    // A width x height surface, zero-filled; empty (and false from isValid) for a format no
    // surface holds or a size that is not positive.
    TPixelSurface(int width, int height, TD3DFormat format);

    bool isValid() const { return !bytes_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    int bytesPerPixel() const { return bytesPerPixel_; }
    TD3DFormat format() const { return format_; }
    std::uint8_t* row(int y) { return bytes_.data() + std::size_t(y) * pitch_; }
    const std::uint8_t* row(int y) const { return bytes_.data() + std::size_t(y) * pitch_; }

    // Whether rect lies inside the surface and is not empty (null: the whole surface).
    bool containsRect(const TD3DRect* rect) const;
    // The address and pitch of rect's top-left pixel; false, nothing set, when rect leaves the
    // surface.
    bool lockArea(const TD3DRect* rect, TD3DLockedRect& locked);
    // Fills rect (clipped to the surface) with an 0xAARRGGBB colour.
    void fill(const TD3DRect* rect, std::uint32_t argb);
    // Copies source's sourceRect into destRect of this surface, stretched with the nearest
    // pixel, converting formats; a source pixel whose 0xRRGGBB equals sourceKey is skipped.
    // False, nothing copied, when a rectangle leaves its surface.
    bool blit(const TPixelSurface& source, const TD3DRect* sourceRect, const TD3DRect* destRect,
              std::optional<std::uint32_t> sourceKey = std::nullopt);
    // The 0xAARRGGBB colour of pixel (x, y), which must lie inside. 32-bit pixels are read and
    // written here, where the pixel pipeline's loops can inline them.
    std::uint32_t readArgb(int x, int y) const {
        if (bytesPerPixel_ != 4) return readOther(x, y);
        std::uint32_t word;
        std::memcpy(&word, row(y) + x * 4, 4);
        return format_ == TD3DFormat::X8R8G8B8 ? word | 0xFF000000u : word;
    }
    void writeArgb(int x, int y, std::uint32_t argb) {
        if (bytesPerPixel_ != 4) return writeOther(x, y, argb);
        const std::uint32_t word = format_ == TD3DFormat::X8R8G8B8 ? argb | 0xFF000000u : argb;
        std::memcpy(row(y) + x * 4, &word, 4);
    }

private:
    TD3DRect wholeOr(const TD3DRect* rect) const;
    bool blitSameSize(const TPixelSurface& source, const TD3DRect& from, const TD3DRect& to);
    std::uint32_t readOther(int x, int y) const;
    void writeOther(int x, int y, std::uint32_t argb);

    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    int bytesPerPixel_ = 0;
    TD3DFormat format_ = TD3DFormat::Unknown;
    std::vector<std::uint8_t> bytes_;
};
