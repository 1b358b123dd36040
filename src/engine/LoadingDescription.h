#pragma once

#include <cstdint>

#include "base/Rect.h"
#include "files/FilePath.h"
#include "store/DataRef.h"
#include "store/SpriteDef.h"

// What the loading screen shows, read from a Loading record, with the window size it is shown in.
struct TLoadingDescription {
    TSpriteDef picture;
    TSpriteDef statusPicture;
    bool statusUncovered = false;
    TFilePath music;
    // The status bar's place: its picture's cutting rectangle moved by its position; all -1 unset.
    TRect statusRect{-1, -1, -1, -1};
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;

    bool hasPicture() const { return !picture.getPath().isEmpty(); }
};

// Reads the Loading record into out (the window size stays).
void readLoadingDescription(TLoadingDescription& out, const TDataRef& loading);
