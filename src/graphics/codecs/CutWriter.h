#pragma once

#include <cstdint>

#include "base/Rect.h"
#include "graphics/PixelBuffer.h"

// Puts decoded pixels of a whole picture into a buffer that holds only its cutting rectangle:
// picture pixel (x, y) becomes buffer pixel (x - left, y - top) when it lies inside both the
// rectangle and the buffer, and is dropped otherwise. Every codec writes through one.
class TCutWriter {
public:
    TCutWriter(TPixelBuffer& buffer, const TRect& cut);

    // Picture row y receives the following put calls.
    void selectRow(int y);
    // Writes red, green, blue and alpha at column x of the selected row.
    void put(int x, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255) {
        const int column = x - left_;
        if (row_ && column >= 0 && column < columns_)
            buffer_.writePixel(row_ + column * bytesPerPixel_, red, green, blue, alpha);
    }
    // Writes picture row y from column 0: count source pixels of step bytes each, red, green,
    // blue, then alpha when withAlpha (else 255).
    void putRow(int y, const std::uint8_t* source, int count, int step, bool withAlpha);
    // True when picture row y and every later row lie below the rectangle.
    bool isPastCut(int y) const { return y >= top_ + rows_; }

private:
    TPixelBuffer& buffer_;
    int left_;
    int top_;
    int columns_;  // of the rectangle that also fit into the buffer
    int rows_;
    int bytesPerPixel_;
    std::uint8_t* row_ = nullptr;
};
