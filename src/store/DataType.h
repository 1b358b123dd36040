#pragma once

#include <cstdint>

// The type codes of field values. Field definitions, files and the schema use the numbers;
// a code outside kDataBool..kDataLinkList holds no value, like kDataNone.
constexpr int32_t kDataBool = 0;
constexpr int32_t kDataInt = 1;
constexpr int32_t kDataString = 2;
constexpr int32_t kDataPath = 3;
constexpr int32_t kDataFloat = 4;
constexpr int32_t kDataNone = 5;
constexpr int32_t kDataRectList = 6;
constexpr int32_t kDataMotivList = 7;
constexpr int32_t kDataSpriteList = 8;
constexpr int32_t kDataPointList = 9;
constexpr int32_t kDataStringList = 10;
constexpr int32_t kDataIntList = 11;
constexpr int32_t kDataPathList = 12;
constexpr int32_t kDataFloatList = 13;
constexpr int32_t kDataPoint = 14;
constexpr int32_t kDataRect = 15;
constexpr int32_t kDataMotiv = 16;
constexpr int32_t kDataSprite = 17;
constexpr int32_t kDataLink = 18;
constexpr int32_t kDataLinkList = 19;

// Scalars travel as attributes of their object's element, everything else as child elements.
constexpr bool isAttributeType(int32_t type) {
    return type >= kDataBool && type <= kDataFloat;
}
constexpr bool isElementType(int32_t type) {
    return type >= kDataRectList && type <= kDataLinkList;
}
// The list codes whose element is closed by an end tag of its own (link lists close themselves).
constexpr bool isListType(int32_t type) {
    return type >= kDataRectList && type <= kDataFloatList;
}
