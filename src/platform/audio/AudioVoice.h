#pragma once

#include <cstdint>

#include "platform/audio/VoiceGain.h"

// One source that the mixer sums into its output. A voice's state is read and changed only
// while its mixer's mutex is held: its owner changes it from the game or a decoder thread,
// the audio callback mixes it. A voice never allocates or waits while it mixes.
class TAudioVoice {
public:
    virtual ~TAudioVoice() = default;

    // Adds frames of stereo output at the mixer's rate (interleaved, in 16-bit sample
    // units) into out, scaled by the gain.
    virtual void mixInto(float* out, int32_t frames) = 0;

    void setGain(const TVoiceGain& gain) { gain_ = gain; }

protected:
    TVoiceGain gain_;
};
