#pragma once

#include <cstdint>

#include "base/Rect.h"

struct TBitmapHeader;

// The source part of a decoded movie frame as the renderers read it: 24-bit pixels (blue,
// green, red), rows bottom-up unless the header's height is negative, each row padded to 4
// bytes. Rows are given top down, from the part's left edge.
class TVideoFrame {
public:
    // Refers to the bits (borrowed); false, with a log line, for a frame that is not plain 24-bit,
    // has no pixels or whose source part (inclusive) does not lie inside it.
    bool open(const TBitmapHeader& header, const TRect& source, const std::uint8_t* bits);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row y of the part, 0 at its top.
    const std::uint8_t* row(int y) const;

private:
    const std::uint8_t* bits_ = nullptr;
    bool bottomUp_ = true;
    int frameHeight_ = 0;
    int stride_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};
