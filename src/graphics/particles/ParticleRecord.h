#pragma once

#include <cstdint>
#include <cstring>

// The layout of one particle record: 32-bit words, floats stored by their bits, so that the
// Direct3D back end can copy type-0 records as point vertices. Words by particle type:
//   0 points:         x, y, z, size, colour
//   1 quads:          x, y, z, size, colour, tile x, tile y (whole numbers as floats)
//   2 lines:          x, y, z, size, colour, second point x, y, z (the position before the move)
//   3 blended tiles:  x, y, z, size, colour, blend factor (four equal bytes), first tile x, y,
//                     second tile x, y
// Colours are 0x00RRGGBB integer words.
namespace ParticleWord {
constexpr int X = 0;
constexpr int Y = 1;
constexpr int Z = 2;
constexpr int Size = 3;
constexpr int Colour = 4;
constexpr int TileX = 5;
constexpr int TileY = 6;
constexpr int SecondX = 5;
constexpr int Blend = 5;
constexpr int FirstTileX = 6;
constexpr int FirstTileY = 7;
constexpr int SecondTileX = 8;
constexpr int SecondTileY = 9;
}  // namespace ParticleWord

// Words per record of particle type 0 to 3; 0 for any other type.
constexpr int floatsPerParticle(int type) {
    constexpr int kWords[] = {5, 7, 8, 10};
    return type >= 0 && type <= 3 ? kWords[type] : 0;
}

inline float wordToFloat(std::uint32_t word) {
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

inline std::uint32_t floatToWord(float value) {
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}
