#pragma once

#include <cstdint>

// Left and right gain factors from a volume and a pan in hundredths of a decibel, as the
// sound buffers and graphs apply them: volume -10000..0 attenuates both channels, a pan
// attenuates the other channel by |pan| (positive pan: the left one).
struct TVoiceGain {
    float left = 1.0f;
    float right = 1.0f;

    static constexpr int32_t kSilence = -10000;
    static constexpr int32_t kFullRight = 10000;

    static TVoiceGain fromMillibels(int32_t volume, int32_t pan);
    // 10^(mB / 2000): the amplitude factor of an attenuation in hundredths of a decibel.
    static float factor(int32_t millibels);
};
