#pragma once

#include <string>

#include "base/Point.h"

// The pictures of the demo game, drawn in code. The hero has two walk frames for each of the
// four directions; the first frame of each is also its standing picture.
enum class TDemoPictureId {
    Garden,
    Hall,
    Menu,
    Gate,
    Stone,
    Key,
    Well,
    Door,
    Lamp,
    Chest,
    HeroFront1,
    HeroFront2,
    HeroBack1,
    HeroBack2,
    HeroLeft1,
    HeroLeft2,
    HeroRight1,
    HeroRight2,
    Panel,
    UseButton,
    SaveButton,
    LoadButton,
    BackButton,
    QuitButton,
    DialogBox,
    Spark,
    Loading,
    Status
};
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
