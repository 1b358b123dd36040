/*
 * Turns hundredths of a decibel into amplitude factors, lowering only the channel that a pan moves
 * away from.
 */
#include "platform/audio/VoiceGain.h"

#include <cmath>

float TVoiceGain::factor(int32_t millibels) {
    return static_cast<float>(std::pow(10.0, millibels / 2000.0));
}

// Volume -600 with pan 600 gives about 0.25 left and 0.50 right.
TVoiceGain TVoiceGain::fromMillibels(int32_t volume, int32_t pan) {
    const float level = factor(volume);
    TVoiceGain gain;
    gain.left = level * (pan > 0 ? factor(-pan) : 1.0f);
    gain.right = level * (pan < 0 ? factor(pan) : 1.0f);
    return gain;
}
