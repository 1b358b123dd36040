#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WaveFormat.h"
#include "platform/media/AudioDecoder.h"

// The audio of a movie file, read as Video for Windows reads an AVI audio stream: its wave
// format and its samples in order, a number of samples at a time. The samples are 16-bit
// stereo at the mixer's rate, whatever the file holds (any audio FFmpeg decodes).
class TAviAudioStream {
public:
    // graph_result codes as TAudioDecoder::open; usable after kOk and kPartialRender.
    int32_t open(const std::string& path);

    // The format of the samples read: PCM, 2 channels, 16 bits, the mixer's rate.
    static TWaveFormat format();

    // Reads up to samples samples (frames of both channels) into buffer, no more than
    // bufferBytes bytes; answers the samples read, fewer only at the end of the stream.
    int32_t read(int32_t samples, uint8_t* buffer, int32_t bufferBytes);

private:
    TAudioDecoder decoder_;
    std::vector<int16_t> pending_;  // decoded and not yet read, interleaved
};
