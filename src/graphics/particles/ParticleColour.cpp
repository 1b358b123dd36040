#include "graphics/particles/ParticleColour.h"

#include <cmath>
#include <limits>

namespace {

std::uint32_t lerpChannel(std::uint32_t a, std::uint32_t b, int shift, float t) {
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

int truncateToInt(float value) {
    // 2^31 is exact as a float; every float below it converts without overflow.
    constexpr float kLimit = 2147483648.0f;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
