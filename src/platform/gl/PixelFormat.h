#pragma once

#include <cstdint>

// Pixel-format flags and types, with the window system's numbers.
constexpr std::uint32_t kPfdDoubleBuffer = 0x0001;
constexpr std::uint32_t kPfdDrawToWindow = 0x0004;
constexpr std::uint32_t kPfdSupportOpenGl = 0x0020;
constexpr std::uint8_t kPfdTypeRgba = 0;

// What a renderer asks of a window's pixels before it makes an OpenGL context for it.
struct TGlPixelFormat {
    std::uint32_t flags = 0;  // kPfd... flags
    std::uint8_t pixelType = kPfdTypeRgba;
    std::uint8_t colourBits = 0;  // red, green and blue together (the alpha bits not counted)
    std::uint8_t alphaBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
    std::uint8_t accumBits = 0;
};
