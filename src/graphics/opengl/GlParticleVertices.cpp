/*
 * Turns the live particles of an emitter, stored as records of 32-bit words, into packed vertices
 * for vertex arrays. For a quad, one object gives the rectangle in space and another the tile on
 * the texture; both number their corners alike, so a single loop pairs each position with its
 * texture coordinates. A line takes its two ends straight from the record. No OpenGL call is made
 * here, so building the vertices needs no current context.
 */
#include "graphics/opengl/GlParticleVertices.h"

#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleRecord.h"

namespace {

float word(const std::uint32_t* record, int index) {
    return wordToFloat(record[index]);
}

void appendQuad(std::vector<TGlQuadVertex>& vertices, const std::uint32_t* record, float tileAspect,
                const TGlTileGrid& grid) {
    const TGlParticleQuad quad(record, tileAspect);
    const TGlTileCoords tile(grid, word(record, ParticleWord::TileX), word(record, ParticleWord::TileY));
    for (int corner = 0; corner < 4; ++corner) {
        TGlQuadVertex vertex{{}, quad.x(corner), quad.y(corner), quad.z, tile.u(corner), tile.v(corner)};
        setVertexColour(vertex.colour, record[ParticleWord::Colour]);
        vertices.push_back(vertex);
    }
}

TGlLineVertex lineEnd(std::uint32_t colour, float x, float y, float z) {
    TGlLineVertex vertex{{}, x, y, z};
    setVertexColour(vertex.colour, colour);
    return vertex;
}

}  // namespace

TGlTileGrid TGlTileGrid::make(int tilesAcross, int tilesDown, float usedWidth, float usedHeight) {
    return TGlTileGrid{usedWidth / float(tilesAcross), usedHeight / float(tilesDown)};
}

TGlTileCoords::TGlTileCoords(const TGlTileGrid& grid, float tileX, float tileY)
    : left(tileX * grid.tileWidth),
      right((tileX + 1) * grid.tileWidth),
      top(tileY * grid.tileHeight),
      bottom((tileY + 1) * grid.tileHeight) {}

TGlParticleQuad::TGlParticleQuad(const std::uint32_t* record, float tileAspect) {
    const float x = word(record, ParticleWord::X), y = word(record, ParticleWord::Y);
    const float size = word(record, ParticleWord::Size);
    // With size 10 and aspect 2 the quad is 20 wide and 10 high.
    const float halfHeight = size / tileAspect;
    left = x - size;
    right = x + size;
    top = y + halfHeight;
    bottom = y - halfHeight;
    z = word(record, ParticleWord::Z);
}

// The top byte is dropped and alpha is fixed: 0x00FF8040 becomes 255, 128, 64, 255.
void setVertexColour(std::uint8_t (&bytes)[4], std::uint32_t particleColour) {
    bytes[0] = std::uint8_t(particleColour >> 16);
    bytes[1] = std::uint8_t(particleColour >> 8);
    bytes[2] = std::uint8_t(particleColour);
    bytes[3] = 255;
}

// The depth order holds word offsets in increasing z, so it is read from its end.
std::vector<TGlQuadVertex> buildQuadVertices(TParticleEmitter& emitter, const TGlTileGrid& grid) {
    const int count = emitter.getLiveCount();
    std::vector<TGlQuadVertex> vertices;
    vertices.reserve(std::size_t(count) * 4);
    // Mode 0 blends by source alpha, where the result depends on what was drawn before. The blend
    // factors of modes 1 and 2 give the same sum in either order, so they need no sorting.
    const int* order = emitter.getMaterialMode() == 0 ? emitter.getDepthOrder() : nullptr;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t* record =
            order ? emitter.getParticles() + order[count - 1 - i] : emitter.getParticle(i);
        appendQuad(vertices, record, emitter.getTileAspect(), grid);
    }
    return vertices;
}

std::vector<TGlLineVertex> buildLineVertices(const TParticleEmitter& emitter) {
    std::vector<TGlLineVertex> vertices;
    vertices.reserve(std::size_t(emitter.getLiveCount()) * 2);
    for (int i = 0; i < emitter.getLiveCount(); ++i) {
        const std::uint32_t* record = emitter.getParticle(i);
        const std::uint32_t colour = record[ParticleWord::Colour];
        vertices.push_back(lineEnd(colour, word(record, ParticleWord::X), word(record, ParticleWord::Y),
                                   word(record, ParticleWord::Z)));
        // The y and z of the second point are the two words after SecondX.
        vertices.push_back(lineEnd(colour, word(record, ParticleWord::SecondX),
                                   word(record, ParticleWord::SecondX + 1),
                                   word(record, ParticleWord::SecondX + 2)));
    }
    return vertices;
}
