#pragma once

#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "files/FilePath.h"
#include "store/Motiv.h"
#include "store/SpriteDef.h"

// The list values of fields (type codes 6 to 13).
using TRectList = std::vector<TRect>;
using TMotivList = std::vector<TMotiv>;
using TSpriteList = std::vector<TSpriteDef>;
// Polygons are separated by the point kPolygonSeparator.
using TPointList = std::vector<TPoint>;
using TStringList = std::vector<std::string>;
using TIntList = std::vector<int32_t>;
using TPathList = std::vector<TFilePath>;
using TFloatList = std::vector<float>;

constexpr TPoint kPolygonSeparator{-10000, -10000};
