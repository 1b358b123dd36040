/*
 * Works out a picture's size and transparency from its raw fields. The size methods all pass
 * through extent and saturate, so an odd rectangle gives a clamped number instead of an overflow.
 * Both transparency setters pack the mode into a point, which getTransparentMode decodes again.
 */
#include "store/Motiv.h"

#include <algorithm>
#include <cstdint>

namespace {

// The path as a file stores it: the directory in its stored form (absolute or relative),
// then name and extension.
std::string storedText(const TFilePath& path) {
    const std::string directory = path.isAbsolute() ? path.getDirectory() : path.getRelativeDirectory();
    return directory + path.getName() + path.getExtension();
}

bool isPair(const TPoint& point, int32_t value) {
    return point.x == value && point.y == value;
}

// Rectangles come from files unchecked: compute in 64 bits and keep the result in range.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t extent(int32_t low, int32_t high) {
    // Without this test an unset rectangle would count as one pixel, since -1 - (-1) + 1 = 1. Set
    // edges of 10 and 19 give 10.
    if (low == -1 && high == -1) {
        return 0;
    }
    return saturate(int64_t{high} - low + 1);
}

}  // namespace

int32_t TMotiv::getWidth() const {
    return extent(rect_.left, rect_.right);
}

int32_t TMotiv::getHeight() const {
    return extent(rect_.top, rect_.bottom);
}

int32_t TMotiv::getScaledWidth() const {
    // The product is formed in 64 bits before the division, which drops the fraction: width 15 at
    // 50 percent gives 750 / 100 = 7.
    return saturate(int64_t{getWidth()} * scale_ / 100);
}

int32_t TMotiv::getScaledHeight() const {
    return saturate(int64_t{getHeight()} * scale_ / 100);
}

bool TMotiv::isEmpty() const {
    return path_.isEmpty() || getWidth() == 0 || getHeight() == 0;
}

void TMotiv::setPosition(const TPoint& position, int16_t percent) {
    position_ = position;
    if (percent > 0) {
        scale_ = percent;
    }
}

void TMotiv::setTransparent(const TPoint& point) {
    if (isPair(point, kModeAlpha) || isPair(point, kModeOpaque) || (point.x >= 0 && point.y >= 0)) {
        transparent_ = point;
    } else {
        transparent_ = TPoint{kModeAutomatic, kModeAutomatic};
    }
}

void TMotiv::setTransparentMode(int32_t mode, const TPoint& point) {
    switch (mode) {
        case kModeColourKey:
            // The point is stored as given, so it reads back as a colour key only when both
            // coordinates are 0 or above.
            transparent_ = point;
            break;
        case kModeAlpha:
        case kModeOpaque:
            transparent_ = TPoint{mode, mode};
            break;
        default:
            transparent_ = TPoint{kModeAutomatic, kModeAutomatic};
            break;
    }
}

int32_t TMotiv::getTransparentMode() const {
    if (transparent_.x >= 0 && transparent_.y >= 0) {
        return kModeColourKey;
    }
    if (isPair(transparent_, kModeAlpha)) {
        return kModeAlpha;
    }
    if (isPair(transparent_, kModeAutomatic)) {
        return kModeAutomatic;
    }
    // Reached by (-1,-1) and by mixed pairs such as (5,-1), which fit none of the tests above.
    return kModeOpaque;
}

bool TMotiv::operator==(const TMotiv& other) const {
    return rectEquals(rect_, other.rect_) && storedText(path_) == storedText(other.path_) &&
           pointEquals(transparent_, other.transparent_) && mirrored_ == other.mirrored_;
}
