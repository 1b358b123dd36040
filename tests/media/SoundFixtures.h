#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Sounds made at test time: WAV bytes written in code, other files by sox or ffmpeg.

// Runs a shell command quietly; true when it succeeded.
inline bool runQuietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void appendLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string riffChunk(const std::string& id, const std::string& body) {
    std::string chunk = id;
    appendLe(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk += body;
    if (body.size() % 2) chunk.push_back('\0');
    return chunk;
}

// A "fmt " chunk body of formatBytes bytes (16 or 18) for the given PCM layout.
inline std::string waveFormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                  int formatBytes = 16) {
    std::string body;
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    appendLe(body, tag, 2);
    appendLe(body, channels, 2);
    appendLe(body, rate, 4);
    appendLe(body, rate * align, 4);
    appendLe(body, align, 2);
    appendLe(body, bits, 2);
    if (formatBytes > 16) appendLe(body, 0, formatBytes - 16);
    return body;
}

// A RIFF "WAVE" file of the given chunks.
inline std::string riffWave(const std::string& chunks) {
    return riffChunk("RIFF", "WAVE" + chunks);
}

// 16-bit samples as little-endian bytes.
inline std::string pcm16(const std::vector<int16_t>& samples) {
    std::string bytes;
    for (int16_t sample : samples) appendLe(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}

// A 16-bit PCM WAV file of interleaved samples.
inline std::string pcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
    return riffWave(riffChunk("fmt ", waveFormatBody(1, channels, rate, 16)) + riffChunk("data", pcm16(samples)));
}

// The interleaved 16-bit samples of raw little-endian bytes.
inline std::vector<int16_t> samplesOf(const std::string& bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}
