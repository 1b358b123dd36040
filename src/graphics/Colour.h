#pragma once

#include <cstdint>

// The four colour conventions of the player, in one place:
// - a colour value: red in the low byte, then green, then blue (red | green << 8 | blue << 16), no alpha;
// - a particle word: 0x00RRGGBB (red in bits 16 to 23), as the particle simulation and vertex colours use;
// - a blue-first pixel: bytes blue, green, red (then alpha);
// - a red-first pixel: bytes red, green, blue (then alpha).

using TColour = std::uint32_t;

constexpr TColour makeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColour(red) | TColour(green) << 8 | TColour(blue) << 16;
}
constexpr std::uint8_t colourRed(TColour colour) {
    return std::uint8_t(colour);
}
constexpr std::uint8_t colourGreen(TColour colour) {
    return std::uint8_t(colour >> 8);
}
constexpr std::uint8_t colourBlue(TColour colour) {
    return std::uint8_t(colour >> 16);
}

// Exchanges the red and blue bytes: a colour value becomes a particle word and back.
constexpr std::uint32_t swapRedBlue(std::uint32_t value) {
    return (value & 0xFF00FF00u) | (value & 0xFFu) << 16 | (value >> 16 & 0xFFu);
}
constexpr std::uint32_t colourToParticleWord(TColour colour) {
    return swapRedBlue(colour) & 0x00FFFFFFu;
}
constexpr TColour particleWordToColour(std::uint32_t word) {
    return swapRedBlue(word) & 0x00FFFFFFu;
}

// Byte offsets of red and blue inside a pixel; green is always at 1.
constexpr int pixelRedOffset(bool redFirst) {
    return redFirst ? 0 : 2;
}
constexpr int pixelBlueOffset(bool redFirst) {
    return redFirst ? 2 : 0;
}

// Reads the first three bytes of a pixel in the given channel order as a colour value.
inline TColour loadPixelColour(const std::uint8_t* pixel, bool redFirst) {
    return makeColour(pixel[pixelRedOffset(redFirst)], pixel[1], pixel[pixelBlueOffset(redFirst)]);
}

// Stores red, green and blue as the first three bytes of a pixel in the given channel order.
inline void storePixelRgb(std::uint8_t* pixel, bool redFirst, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) {
    pixel[pixelRedOffset(redFirst)] = red;
    pixel[1] = green;
    pixel[pixelBlueOffset(redFirst)] = blue;
}
