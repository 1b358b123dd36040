#pragma once

#include <cstdint>

#include "base/Rect.h"
#include "files/FilePath.h"
#include "store/SpriteDef.h"

// What the loading screen shows, as a Loading record gives it: the loading picture, the
// status-bar picture and the bar's rectangle on the loading picture, whether the bar grows
// (uncovered) or a cover recedes, the loading music, and the window size it is centred in.
struct TLoadingDescription {
    TSpriteDef picture;
    TSpriteDef statusPicture;
    bool statusUncovered = false;
    TFilePath music;
    TRect statusRect{-1, -1, -1, -1};
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};
