/*
 * Computes the demo's sounds as sine tones and stores them as WAV files. writeDemoSounds takes
 * each row of the note table, lets appendNote turn its notes into one run of samples, and passes
 * that run to writeWave. demoSoundPath reads the same table, so the paths used in the game's
 * records and the files written cannot drift apart.
 */
#include "tools/DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "base/Log.h"
#include "tools/DemoFolder.h"

namespace {

constexpr int kRate = 22050;
constexpr int kBits = 16;
constexpr double kLoudness = 6000.0;  // well below full scale: the demo's sounds stay gentle
constexpr int kFadeSamples = 200;     // each note fades in and out, so that it does not click
constexpr double kPi = 3.14159265358979323846;

struct TNote {
    double frequency;  // 0 for a rest
    int milliseconds;
};

struct TSoundRow {
    const char* path;
    std::initializer_list<TNote> notes;
};

// In the order of TDemoSoundId.
const TSoundRow kSounds[] = {
    {"sounds/speech.wav",
     {{330, 120},
      {392, 90},
      {294, 140},
      {0, 60},
      {349, 110},
      {262, 160},
      {0, 80},
      {392, 100},
      {330, 130},
      {294, 180}}},
    {"sounds/chime.wav", {{784, 120}, {1047, 120}, {1319, 260}}},
    {"sounds/music.wav",
     {{262, 400},
      {330, 400},
      {392, 400},
      {330, 400},
      {349, 400},
      {440, 400},
      {392, 800},
      {294, 400},
      {349, 400},
      {440, 400},
      {349, 400},
      {330, 400},
      {392, 400},
      {262, 800}}},
};

// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kSounds) == kDemoSoundCount);

void appendNote(std::vector<std::int16_t>& samples, const TNote& note) {
    // Whole samples only, with the remainder dropped: 120 ms gives 2646, and 90 ms gives 1984
    // instead of 1984.5.
    const int count = kRate * note.milliseconds / 1000;
    for (int i = 0; i < count; ++i) {
        // The smallest of the three wins: 0 at the first sample, 0.5 at sample 100, 1 from sample
        // 200 until 200 before the end. At 22050 samples a second each ramp lasts about 9 ms.
        const double fade = std::min({1.0, double(i) / kFadeSamples, double(count - i) / kFadeSamples});
        // A rest still appends its samples, as zeros, and so keeps its length in the tune.
        const double wave = note.frequency > 0 ? std::sin(2 * kPi * note.frequency * i / kRate) : 0.0;
        samples.push_back(static_cast<std::int16_t>(kLoudness * fade * wave));
    }
}

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    // Shifting makes the result independent of the machine's byte order: 22050, or 0x5622, in four
    // bytes becomes 22 56 00 00.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A canonical RIFF WAVE file: the format chunk, then the data chunk.
bool writeWave(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);  // format chunk size
    putLittleEndian(out, 1, 2);   // PCM
    putLittleEndian(out, 1, 2);   // mono
    putLittleEndian(out, kRate, 4);
    putLittleEndian(out, kRate * kBits / 8, 4);
    putLittleEndian(out, kBits / 8, 2);
    putLittleEndian(out, kBits, 2);
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    // Closing flushes the buffer, so the check below also sees a failure of the last write,
    // besides a failed open.
    out.close();
    if (out) return true;
    logLine("Cannot write the sound " + path);
    return false;
}

}  // namespace

const char* demoSoundPath(TDemoSoundId id) {
    return kSounds[static_cast<int>(id)].path;
}

bool writeDemoSounds(const std::string& directory) {
    for (const TSoundRow& row : kSounds) {
        std::vector<std::int16_t> samples;
        for (const TNote& note : row.notes) appendNote(samples, note);
        if (!writeWave(demoFileIn(directory, row.path), samples)) return false;
    }
    return true;
}
