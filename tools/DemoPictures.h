#pragma once

#include <string>

#include "base/Point.h"

// The pictures of the demo game, drawn in code.
enum class TDemoPictureId { Garden, Hall, Gate, Stone, Lamp, Chest, Hero, Loading, Status };
constexpr int kDemoPictureCount = static_cast<int>(TDemoPictureId::Status) + 1;

// Where a picture lies, relative to the game's directory, and its size.
struct TDemoPictureInfo {
    const char* path;
    TPoint size;
};

const TDemoPictureInfo& demoPictureInfo(TDemoPictureId id);

// Draws every picture into its path under directory (the folders are made when missing).
// False when one cannot be written.
bool writeDemoPictures(const std::string& directory);
