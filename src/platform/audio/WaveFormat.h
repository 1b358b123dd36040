#pragma once

#include <cstdint>

// The wave format record: the first 18 bytes of a WAV file's "fmt " chunk, little-endian.
struct TWaveFormat {
    uint16_t formatTag = 0;  // 1 = integer PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

constexpr int kWaveFormatBytes = 18;
constexpr uint16_t kWaveFormatPcm = 1;
