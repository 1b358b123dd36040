#pragma once

#include "platform/audio/WaveFormat.h"

// The wave format record of integer PCM with the given layout.
inline TWaveFormat pcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
    TWaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.bitsPerSample = bits;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = rate * format.blockAlign;
    return format;
}
