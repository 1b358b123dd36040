#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Rect.h"
#include "store/DataRef.h"
#include "store/SpriteDef.h"

// Record operations that several steps of the format upgrade use.
class TUpgradeOperations {
public:
    // The record's picture list as named pictures, stored in spriteListField: standing
    // pictures are named "Standbild", the others "Bewegungsstufe 1", "Bewegungsstufe 2", ...
    // The picture list stays.
    static void convertImagesToSprites(TDataRef& record, int pictureListField, int spriteListField);
    // Left and top from the PointPosition of the screen's first point, right and bottom from
    // the second; -1 for a missing point.
    static TRect getScreenPointsRect(const TDataRef& screen);
    // For the root's LoadingScreen, the SpriteSprite of the ObjectSprite of its first object;
    // an empty named picture for any other screen.
    static TSpriteDef getLoadingScreenSprite(const TDataRef& screen);
    // ObjectCenter from the bottom of the object's picture, or else of the first frame of its
    // animations taken by name, the last one with frames winning; unset without either.
    static void computeObjectCenter(TDataRef& object);
    // The object's order number becomes its ObjectCenter.
    static void orderObjectByCenter(TDataRef& object);
    // A sum or difference of file values, worked out in 64 bits, wrapped to 32 bits as the
    // authoring tool's own arithmetic did (never an overflow).
    static int wrapToInt(int64_t value);

private:
    static std::string spriteName(bool standing, int& movingCount);
};
