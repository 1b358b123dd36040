#pragma once

#include <cstdint>

// What a movie stream tells of its timing: rate / scale samples (frames) a second, from
// sample start on, length samples long.
struct TAviStreamInfo {
    uint32_t rate = 0;
    uint32_t scale = 1;
    int32_t start = 0;
    int32_t length = 0;
};
