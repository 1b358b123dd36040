#pragma once

#include <cstdint>

// Particle colours are words 0x00RRGGBB (red in bits 16 to 23), see graphics/Colour.h.

// Per channel (1 - t) x b + t x a, truncated: t = 0 gives b and t = 1 gives a. Channels are
// not clamped; a channel beyond 0..255 spills into its neighbours as the effects expect.
std::uint32_t lerpColour(std::uint32_t a, std::uint32_t b, float t);
