#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/SoundFixtures.h"
#include "platform/media/BitmapHeader.h"

// Movies made at test time by ffmpeg: the test pattern (a frame counter runs in it) and a
// sine tone, in the given container and codecs.
struct TMovieSpec {
    int width = 64;
    int height = 48;
    std::string rate = "25";
    double seconds = 0.4;
    double audioSeconds = 0;  // 0: no sound
    std::string audioCodec = "pcm_s16le";
    std::string videoCodec = "rawvideo -pix_fmt bgr24";
};

// Makes the movie at path; false when ffmpeg failed.
inline bool makeMovie(const std::string& path, const TMovieSpec& spec) {
    std::string command = "ffmpeg -y -f lavfi -i testsrc=size=" + std::to_string(spec.width) + "x" +
                          std::to_string(spec.height) + ":rate=" + spec.rate +
                          ":duration=" + std::to_string(spec.seconds);
    if (spec.audioSeconds > 0) {
        command +=
            " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + std::to_string(spec.audioSeconds);
        command += " -c:a " + spec.audioCodec;
    }
    command += " -c:v " + spec.videoCodec + " " + path;
    return runQuietly(command);
}

// What ffmpeg itself decodes from a file: raw output in the given format.
inline std::string ffmpegDecode(const std::string& path, const std::string& options) {
    const std::string out = path + ".raw";
    if (!runQuietly("ffmpeg -y -i " + path + " " + options + " " + out)) return "";
    const std::string bytes = readWholeFile(out);
    std::remove(out.c_str());
    return bytes;
}

// ffmpeg's own frames of a movie, each top row first, 3 bytes a pixel (BGR).
inline std::vector<std::string> ffmpegFrames(const std::string& path, int width, int height) {
    const std::string bytes = ffmpegDecode(path, "-map 0:v:0 -pix_fmt bgr24 -f rawvideo");
    const size_t frameBytes = static_cast<size_t>(width) * height * 3;
    std::vector<std::string> frames;
    for (size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        frames.push_back(bytes.substr(at, frameBytes));
    return frames;
}

// A bottom-up, row-padded frame turned into top-row-first BGR without padding.
inline std::string topDown(const TBitmapHeader& header, const uint8_t* bits) {
    std::string rows;
    const int32_t stride = dibRowBytes(header.width);
    for (int32_t y = header.height - 1; y >= 0; --y) {
        rows.append(reinterpret_cast<const char*>(bits) + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(header.width) * 3);
    }
    return rows;
}

// The mean absolute difference of two equally long byte strings (255 when the lengths differ).
inline double meanDifference(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += a[i] > b[i] ? uint8_t(a[i]) - uint8_t(b[i]) : uint8_t(b[i]) - uint8_t(a[i]);
    return sum / static_cast<double>(a.size());
}
