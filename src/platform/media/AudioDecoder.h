#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Decodes the best audio stream of a plain file on disk (opened as a TMediaFile, so nothing
// else is ever opened) into 16-bit stereo at the mixer's rate, with FFmpeg. Video streams
// are ignored. Used by one thread at a time.
class TAudioDecoder {
public:
    TAudioDecoder();
    ~TAudioDecoder();
    TAudioDecoder(const TAudioDecoder&) = delete;
    TAudioDecoder& operator=(const TAudioDecoder&) = delete;

    // graph_result codes: kOk; kFileNotFound (no such regular file); kUnknownFileType (no
    // container recognised, or a playlist); kCannotRender (no audio stream it can decode);
    // kPartialRender (the best audio stream decodes, another audio stream does not).
    // The decoder is usable after kOk and kPartialRender.
    int32_t open(const std::string& path);
    bool isOpen() const;

    // Appends the next decoded frames (interleaved stereo) to out. Answers false once the
    // stream has ended: nothing more will come until rewind.
    bool decode(std::vector<int16_t>& out);
    // Back to the first sample; false when the file cannot seek.
    bool rewind();

private:
    struct TState;
    int32_t openBestAudio();

    std::unique_ptr<TState> state_;
};
