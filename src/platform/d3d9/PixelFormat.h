#pragma once

#include <cstdint>

#include "platform/d3d9/D3DTypes.h"

// The pixel formats the software surfaces hold, converted to and from 0xAARRGGBB colours.
// 32-bit formats lie in memory as blue, green, red, alpha; 16-bit ones as little-endian words.

// Bytes per pixel of a surface format; 0 for a format no surface holds.
int pixelFormatBytes(TD3DFormat format);

// Whether a format carries alpha (others read as alpha 255).
bool pixelFormatHasAlpha(TD3DFormat format);

// The 0xAARRGGBB colour of the pixel at p.
std::uint32_t readPixelArgb(TD3DFormat format, const std::uint8_t* p);

// Stores an 0xAARRGGBB colour at p (channels rounded down to the format's bits).
void writePixelArgb(TD3DFormat format, std::uint8_t* p, std::uint32_t argb);
