#pragma once

#include <cstdint>
#include <vector>

class TParticleEmitter;

// Where an emitter's tiles lie on its texture: a grid of tiles across x tiles down over the part
// of the texture that the picture fills (its top left; the rest is padding to a power of two).
struct TGlTileGrid {
    float tileWidth = 1;  // of one tile, in texture coordinates
    float tileHeight = 1;

    // A picture of usedWidth x usedHeight of the texture's width and height.
    static TGlTileGrid make(int tilesAcross, int tilesDown, float usedWidth = 1, float usedHeight = 1);
};

// Corners are numbered top left, top right, bottom right, bottom left: the order of the quads.
inline bool isRightCorner(int corner) {
    return corner == 1 || corner == 2;
}
inline bool isBottomCorner(int corner) {
    return corner >= 2;
}

// The texture coordinates of one tile.
struct TGlTileCoords {
    float left, right, top, bottom;

    TGlTileCoords(const TGlTileGrid& grid, float tileX, float tileY);
    float u(int corner) const { return isRightCorner(corner) ? right : left; }
    float v(int corner) const { return isBottomCorner(corner) ? bottom : top; }
};

// A particle's quad: its size is the half width, and the half height the size over the tile
// aspect; positive y is up, so the top is above the position.
struct TGlParticleQuad {
    float left, right, top, bottom, z;

    TGlParticleQuad(const std::uint32_t* record, float tileAspect);
    float x(int corner) const { return isRightCorner(corner) ? right : left; }
    float y(int corner) const { return isBottomCorner(corner) ? bottom : top; }
};

// Vertex records of the vertex arrays: colour bytes red, green, blue, alpha, then the position
// (and the texture coordinates of a quad).
struct TGlQuadVertex {
    std::uint8_t colour[4];
    float x, y, z;
    float u, v;
};
struct TGlLineVertex {
    std::uint8_t colour[4];
    float x, y, z;
};
static_assert(sizeof(TGlQuadVertex) == 24 && sizeof(TGlLineVertex) == 16, "records are packed");

// The colour bytes of a particle colour 0x00RRGGBB, opaque.
void setVertexColour(std::uint8_t (&bytes)[4], std::uint32_t particleColour);

// Four corners per live particle of a quad emitter; farthest first (decreasing z) for material
// mode 0, else in storage order.
std::vector<TGlQuadVertex> buildQuadVertices(TParticleEmitter& emitter, const TGlTileGrid& grid);
// Two ends per live particle of a line emitter, its position and its second point.
std::vector<TGlLineVertex> buildLineVertices(const TParticleEmitter& emitter);
