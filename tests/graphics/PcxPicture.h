#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "graphics/Colour.h"

// The bytes of a 24-bit run-length encoded PCX file whose pixel (x, y) has colour(x, y): a
// picture format simple enough to write by hand for sprite and cache tests.
inline std::string pcxPicture(int width, int height, const std::function<TColour(int, int)>& colour) {
    std::string bytes(128, '\0');
    auto word = [&bytes](int offset, int value) {
        bytes[offset] = char(value & 0xFF);
        bytes[offset + 1] = char(value >> 8 & 0xFF);
    };
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    word(8, width - 1);
    word(10, height - 1);
    bytes[65] = 3;
    word(66, width);
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            auto channel = [&](int x) {
                const TColour c = colour(x, y);
                return plane == 0 ? colourRed(c) : plane == 1 ? colourGreen(c) : colourBlue(c);
            };
            for (int x = 0; x < width;) {
                const std::uint8_t value = channel(x);
                int count = 1;
                while (x + count < width && count < 63 && channel(x + count) == value) ++count;
                if (count > 1 || value >= 0xC0) bytes += char(0xC0 | count);
                bytes += char(value);
                x += count;
            }
        }
    }
    return bytes;
}
