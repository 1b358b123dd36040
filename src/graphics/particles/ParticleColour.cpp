/*
 * Blends two packed colours channel by channel and packs the results again by addition, so an
 * oversized channel carries upwards.
 */
#include "graphics/particles/ParticleColour.h"

#include "graphics/particles/TruncateToInt.h"

namespace {

std::uint32_t lerpChannel(std::uint32_t a, std::uint32_t b, int shift, float t) {
    // The blend starts from b, not a: b = 100, a = 200 and t = 0.25 give 75 + 50 = 125.
    const float from = static_cast<float>((b >> shift) & 0xFF);
    const float to = static_cast<float>((a >> shift) & 0xFF);
    return static_cast<std::uint32_t>(truncateToInt((1.0f - t) * from + t * to));
}

}  // namespace

std::uint32_t lerpColour(std::uint32_t a, std::uint32_t b, float t) {
    const std::uint32_t red = lerpChannel(a, b, 16, t);
    const std::uint32_t green = lerpChannel(a, b, 8, t);
    const std::uint32_t blue = lerpChannel(a, b, 0, t);
    return (red * 256 + green) * 256 + blue;
}
