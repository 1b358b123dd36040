/*
 * Allocates a zeroed block of pixels and locks, fills and copies rectangles of it. The rectangle
 * methods resolve a null rectangle to the whole surface through wholeOr. Filling clips its
 * rectangle, while locking and blitting refuse one that leaves the surface. A blit either copies
 * whole rows or goes pixel by pixel through 0xAARRGGBB colours, which is where scaling, format
 * conversion and the colour key happen.
 */
#include "platform/d3d9/PixelSurface.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/PixelFormat.h"

namespace {

// Rows are padded to 4 bytes, as surfaces of the platform are.
constexpr int kRowAlignment = 4;

}  // namespace

TPixelSurface::TPixelSurface(int width, int height, TD3DFormat format) {
    const int bytes = pixelFormatBytes(format);
    // Returning here keeps the members' defaults, so bytes_ stays empty and isValid is false. The
    // size limit also keeps the int arithmetic for the pitch small.
    if (bytes == 0 || width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
    width_ = width;
    height_ = height;
    format_ = format;
    bytesPerPixel_ = bytes;
    // Rounds up to the alignment: 3 pixels of 2 bytes take 6 bytes, so the pitch is 8.
    pitch_ = (width * bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    bytes_.assign(std::size_t(pitch_) * height, 0);
}

TD3DRect TPixelSurface::wholeOr(const TD3DRect* rect) const {
    return rect ? *rect : TD3DRect{0, 0, width_, height_};
}

bool TPixelSurface::containsRect(const TD3DRect* rect) const {
    const TD3DRect area = wholeOr(rect);
    return isValid() && area.left >= 0 && area.top >= 0 && area.right <= width_ && area.bottom <= height_ &&
           area.left < area.right && area.top < area.bottom;
}

bool TPixelSurface::lockArea(const TD3DRect* rect, TD3DLockedRect& locked) {
    if (!containsRect(rect)) return false;
    const TD3DRect area = wholeOr(rect);
    locked.pitch = pitch_;
    // The pointer leads into bytes_ itself, so writes through it change the surface directly;
    // stepping down a row takes the full pitch, even for a narrow rectangle.
    locked.bits = row(area.top) + area.left * bytesPerPixel_;
    return true;
}

void TPixelSurface::fill(const TD3DRect* rect, std::uint32_t argb) {
    if (!isValid()) return;
    TD3DRect area = wholeOr(rect);
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, width_);
    area.bottom = std::min(area.bottom, height_);
    if (area.left >= area.right || area.top >= area.bottom) return;
    std::uint8_t pixel[4];
    // The colour is encoded once, then its bytes are repeated over the area.
    writePixelArgb(format_, pixel, argb);
    if (bytesPerPixel_ == 4) {
        std::uint32_t word;
        std::memcpy(&word, pixel, 4);
        for (int y = area.top; y < area.bottom; ++y) {
            auto* p = reinterpret_cast<std::uint32_t*>(row(y)) + area.left;
            std::fill(p, p + (area.right - area.left), word);
        }
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint8_t* p = row(y) + area.left * bytesPerPixel_;
        for (int x = area.left; x < area.right; ++x, p += bytesPerPixel_) std::memcpy(p, pixel, bytesPerPixel_);
    }
}

bool TPixelSurface::blitSameSize(const TPixelSurface& source, const TD3DRect& from, const TD3DRect& to) {
    const int rowBytes = from.width() * bytesPerPixel_;
    for (int y = 0; y < from.height(); ++y) {
        std::memmove(row(to.top + y) + to.left * bytesPerPixel_,
                     source.row(from.top + y) + from.left * bytesPerPixel_, rowBytes);
    }
    return true;
}

bool TPixelSurface::blit(const TPixelSurface& source, const TD3DRect* sourceRect, const TD3DRect* destRect,
                         std::optional<std::uint32_t> sourceKey) {
    if (!source.containsRect(sourceRect) || !containsRect(destRect)) return false;
    const TD3DRect from = source.wholeOr(sourceRect);
    const TD3DRect to = wholeOr(destRect);
    // Rows can be copied raw only when no pixel needs testing, converting or scaling.
    if (!sourceKey && source.format_ == format_ && from.width() == to.width() && from.height() == to.height()) {
        return blitSameSize(source, from, to);
    }
    for (int y = to.top; y < to.bottom; ++y) {
        // Rounds down to the nearest source row: 2 rows stretched over 4 give offsets 0, 0, 1, 1.
        // The offset is below to.height(), so the result stays inside from; the product is 64-bit
        // so that it cannot overflow.
        const int sy = from.top + int(std::int64_t(y - to.top) * from.height() / to.height());
        for (int x = to.left; x < to.right; ++x) {
            const int sx = from.left + int(std::int64_t(x - to.left) * from.width() / to.width());
            const std::uint32_t colour = source.readArgb(sx, sy);
            // The key is compared after conversion to ARGB and without alpha, so one key works for
            // any source format.
            if (sourceKey && (colour & 0xFFFFFFu) == (*sourceKey & 0xFFFFFFu)) continue;
            writeArgb(x, y, colour);
        }
    }
    return true;
}

std::uint32_t TPixelSurface::readOther(int x, int y) const {
    return readPixelArgb(format_, row(y) + x * bytesPerPixel_);
}

void TPixelSurface::writeOther(int x, int y, std::uint32_t argb) {
    writePixelArgb(format_, row(y) + x * bytesPerPixel_, argb);
}
