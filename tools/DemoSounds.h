#pragma once

#include <string>

// The sounds of the demo game, made in code as plain tunes: the voice of the speech text,
// a chime for found things, and the background music, which loops.
enum class TDemoSoundId { Speech, Chime, Music };
constexpr int kDemoSoundCount = static_cast<int>(TDemoSoundId::Music) + 1;

// Where a sound lies, relative to the game's directory.
const char* demoSoundPath(TDemoSoundId id);

// Writes every sound as a 16-bit mono WAV file under directory. False, with a log line,
// when one cannot be written.
bool writeDemoSounds(const std::string& directory);
