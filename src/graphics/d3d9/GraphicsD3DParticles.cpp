/*
 * Turns the particle records of emitters into vertices and draws them from dynamic buffers that
 * successive emitters share. drawParticleSystem walks the emitters, drawParticles cuts each into
 * chunks that fit one draw, and drawParticleChunk locks, fills and unlocks the buffers before it
 * sets the states and draws. The buffer positions outlive a call, so each chunk either goes on
 * behind the last one or starts the buffer again. A failed draw or material call returns false and
 * stops the rest of the system.
 */
#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "graphics/Sprite.h"
#include "graphics/d3d9/GraphicsD3D.h"
#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleRecord.h"
#include "graphics/particles/ParticleSystem.h"
#include "platform/d3d9/D3DDevice.h"

// Particle drawing of the Direct3D back end: emitters appended to the dynamic buffers.

namespace {

// A buffer is renewed when an emitter would come within this many vertices of its end.
constexpr int kVertexMargin = 8;
// Every buffer position threshold is that of the points buffer.
constexpr int kVertexLimit = TGraphicsD3D::kPointVertices;

// What one particle type writes: vertices per particle, vertex bytes, format, and the most
// particles one draw can hold.
struct TParticleKind {
    int perParticle;
    int stride;
    std::uint32_t fvf;
    // Indexed kinds are limited by the index buffer, at 6 indices a quad; the others by their
    // vertices, 1 for a point and 2 for a line.
    int capacity;
    bool indexed;
};

// The particle type, 0 to 3, is the row number. Each stride is the sum of its format: the last row
// has 12 bytes of position, 4 of diffuse, 4 of specular and 16 for two coordinate pairs, 36 in
// all.
constexpr TParticleKind kKinds[] = {
    {1, 20, D3DFvf::kXyz | D3DFvf::kPSize | D3DFvf::kDiffuse, TGraphicsD3D::kPointVertices, false},
    {4, 24, D3DFvf::kXyz | D3DFvf::kDiffuse | D3DFvf::kTex1, TGraphicsD3D::kQuadIndices / 6, true},
    {2, 16, D3DFvf::kXyz | D3DFvf::kDiffuse, TGraphicsD3D::kLineVertices / 2, false},
    {4, 36, D3DFvf::kXyz | D3DFvf::kDiffuse | D3DFvf::kSpecular | D3DFvf::kTex2, TGraphicsD3D::kQuadIndices / 6, true},
};

float wordAt(const std::uint32_t* record, int word) {
    return wordToFloat(record[word]);
}

// Returns the address behind the last value, so that calls can be nested or chained in vertex
// order.
std::uint8_t* putFloats(std::uint8_t* p, std::initializer_list<float> values) {
    for (float value : values) {
        std::memcpy(p, &value, 4);
        p += 4;
    }
    return p;
}

std::uint8_t* putWord(std::uint8_t* p, std::uint32_t word) {
    std::memcpy(p, &word, 4);
    return p + 4;
}

struct TTileCorners {
    float uL, uR, vT, vB;
};

TTileCorners tileCorners(float tx, float ty, int across, int down) {
    // In a grid of 4 by 2, tile (1, 0) spans u from 0.25 to 0.5 and v from 0 to 0.5.
    return TTileCorners{tx / float(across), (tx + 1) / float(across), ty / float(down), (ty + 1) / float(down)};
}

// The texture grid of an emitter and a tile's width over its height.
struct TQuadGrid {
    int across;
    int down;
    float aspect;
};

// The particle's position and its second point, both in its colour.
std::uint8_t* writeLine(std::uint8_t* out, const std::uint32_t* r) {
    using namespace ParticleWord;
    out = putWord(putFloats(out, {wordAt(r, X), wordAt(r, Y), wordAt(r, Z)}), r[Colour]);
    return putWord(putFloats(out, {wordAt(r, SecondX), wordAt(r, SecondX + 1), wordAt(r, SecondX + 2)}), r[Colour]);
}

// The four corners of a quad (type 1) or blended-tile (type 3) particle.
std::uint8_t* writeQuad(std::uint8_t* out, const std::uint32_t* r, int type, const TQuadGrid& grid) {
    using namespace ParticleWord;
    const float x = wordAt(r, X), y = wordAt(r, Y), z = wordAt(r, Z);
    // The size is half the quad's width. A size of 3 and an aspect of 2 give h = 1.5, a quad 6
    // wide and 3 high.
    const float s = wordAt(r, Size), h = s / grid.aspect;
    const float cx[4] = {x - s, x + s, x - s, x + s}, cy[4] = {y - h, y - h, y + h, y + h};
    // Corners run low left, low right, high left, high right, and the index pattern in
    // fillParticleVertices relies on this. The corners at y + h take the smaller v, as v grows
    // downwards in the texture.
    const bool right[4] = {false, true, false, true}, topSide[4] = {false, false, true, true};
    const bool blended = type == 3;
    const TTileCorners a = tileCorners(wordAt(r, blended ? FirstTileX : TileX), wordAt(r, blended ? FirstTileY : TileY),
                                       grid.across, grid.down);
    const TTileCorners b = blended ? tileCorners(wordAt(r, SecondTileX), wordAt(r, SecondTileY), grid.across, grid.down) : a;
    for (int c = 0; c < 4; ++c) {
        out = putWord(putFloats(out, {cx[c], cy[c], z}), r[Colour]);
        // The blend word fills the specular slot, which the vertex format places between diffuse
        // and the texture coordinates. Two-texture blending reads its weight from there.
        if (blended) out = putWord(out, r[Blend]);
        out = putFloats(out, {right[c] ? a.uR : a.uL, topSide[c] ? a.vT : a.vB});
        if (blended) out = putFloats(out, {right[c] ? b.uR : b.uL, topSide[c] ? b.vT : b.vB});
    }
    return out;
}

}  // namespace

struct TGraphicsD3D::TParticleTarget {
    TD3DVertexBuffer* buffer;
    // A reference to the member, so that drawParticleChunk moves the position on for the next
    // emitter.
    int& position;
};

TGraphicsD3D::TParticleTarget TGraphicsD3D::particleTarget(int type) {
    switch (type) {
    case 0: return TParticleTarget{points_, pointsPosition_};
    case 1: return TParticleTarget{quads_, quadsPosition_};
    case 2: return TParticleTarget{lines_, linesPosition_};
    // Type 3 has its own buffer but shares its position with type 1, so drawing either type moves
    // the position for both.
    default: return TParticleTarget{blendedQuads_, quadsPosition_};
    }
}

bool TGraphicsD3D::drawParticleSystem(TParticleSystem& system, int flag) {
    transformMode_ = 0;
    setTransformMode(2, system.cameraX, system.cameraY, system.cameraZ, system.zoom);
    for (int i = 0; i < system.getEmitterCount(); ++i) {
        const TSprite& texture = system.getTexture(i);
        // A texture that belongs to another context has no handle usable here; its emitter is
        // drawn untextured.
        TTextureHandle handle = texture.getOwner() == this ? texture.getHandle() : nullptr;
        if (!drawParticles(system.getEmitter(i), handle, flag)) return false;
    }
    return true;
}

// A lost device or a missing buffer draws nothing; an emitter beyond a draw's capacity is
// drawn in parts, each written over the whole buffer.
bool TGraphicsD3D::drawParticles(TParticleEmitter& emitter, TTextureHandle texture, int) {
    const int live = emitter.getLiveCount();
    const int type = emitter.getParticleType();
    // Nothing to draw counts as success, so drawParticleSystem goes on with the next emitter. The
    // range test also guards the index into kKinds.
    if (live <= 0 || type < 0 || type > 3) return true;
    if (!device_ || lost_ || !particleTarget(type).buffer || !quadIndices_) return true;
    const auto* handle = static_cast<const TD3DSpriteHandle*>(texture);
    // The aspect is that of one tile: a texture of 256 by 128 with 4 tiles each way has tiles of
    // 64 by 32, an aspect of 2. Without a handle the emitter keeps the aspect it has.
    if (type != 2 && handle) {
        emitter.setTileAspect((float(handle->width) / float(emitter.getTilesAcross())) /
                              (float(handle->height) / float(emitter.getTilesDown())));
    }
    const int capacity = kKinds[type].capacity;
    for (int first = 0; first < live; first += capacity) {
        if (live > capacity) {
            // A position at the limit fails the append test in drawParticleChunk, so every part
            // starts at 0 with a discarding lock.
            particleTarget(type).position = kVertexLimit;
            if (kKinds[type].indexed) indexPosition_ = kQuadIndices;
        }
        if (!drawParticleChunk(emitter, handle, first, std::min(capacity, live - first))) return false;
    }
    return true;
}

bool TGraphicsD3D::drawParticleChunk(TParticleEmitter& emitter, const TD3DSpriteHandle* handle, int first, int count) {
    const int type = emitter.getParticleType();
    const TParticleKind& kind = kKinds[type];
    TParticleTarget target = particleTarget(type);
    const int n = kind.perParticle * count;
    const int m = kind.indexed ? 6 * count : 0;
    const bool append = target.position + n + kVertexMargin < kVertexLimit;
    // The start is rounded up to a multiple of 4, so 10 becomes 12. That adds at most 3 vertices,
    // which kVertexMargin covers.
    const int start = append ? (target.position + 3) / 4 * 4 : 0;
    void* vertices = nullptr;
    // kNoOverwrite promises Direct3D that vertices of earlier draws stay untouched, so it need not
    // wait for them. kDiscard gives up the old contents and begins anew.
    if (d3dFailed(target.buffer->lock(start * kind.stride, n * kind.stride, vertices,
                                      append ? D3DLock::kNoOverwrite : D3DLock::kDiscard))) {
        fatalError("Could not lock dynamic vertex-buffer.");
    }
    void* indices = nullptr;
    int indexStart = 0;
    if (kind.indexed) {
        const bool appendIndices = indexPosition_ + m < kQuadIndices;
        indexStart = appendIndices ? indexPosition_ : 0;
        // Offsets and sizes are in bytes, and an index has 2 of them.
        if (d3dFailed(quadIndices_->lock(indexStart * 2, m * 2, indices,
                                         appendIndices ? D3DLock::kNoOverwrite : D3DLock::kDiscard))) {
            fatalError("Could not lock dynamic index-buffer.");
        }
    }
    fillParticleVertices(emitter, first, count, static_cast<std::uint8_t*>(vertices), static_cast<std::uint16_t*>(indices));
    target.position = start + n;
    target.buffer->unlock();
    if (kind.indexed) {
        indexPosition_ = indexStart + m;
        quadIndices_->unlock();
    }
    if (!chooseParticleStates(emitter, handle)) return false;
    return drawParticleVertices(type, start, count, n, indexStart);
}

void TGraphicsD3D::fillParticleVertices(TParticleEmitter& emitter, int first, int count, std::uint8_t* out,
                                        std::uint16_t* indices) {
    const int type = emitter.getParticleType();
    const int words = emitter.getFloatsPerParticle();
    const std::uint32_t* records = emitter.getParticles();
    if (type == 0) {
        // Point records already have the vertex layout. The copy fits the locked range only while
        // such a record is 5 words long, the 20 bytes of the stride.
        std::memcpy(out, records + std::size_t(first) * words, std::size_t(count) * words * 4);
        return;
    }
    // Only material mode 0 uses the depth order, since the result of source-alpha blending depends
    // on which particle is drawn first.
    const int* order = type != 2 && emitter.getMaterialMode() == 0 ? emitter.getDepthOrder() : nullptr;
    const TQuadGrid grid{emitter.getTilesAcross(), emitter.getTilesDown(), emitter.getTileAspect()};
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        // The order is read from its end: with 10 live particles the first one drawn is order[9].
        // Its entries are word offsets into the records, not particle numbers, so they are not
        // multiplied by words.
        const std::uint32_t* r =
            order ? records + order[emitter.getLiveCount() - 1 - index] : records + std::size_t(index) * words;
        if (type == 2) {
            out = writeLine(out, r);
            continue;
        }
        out = writeQuad(out, r, type, grid);
        // Numbers restart at 0 in each chunk because the draw call adds the start vertex itself.
        // Quad 2 has base 8 and gives the triangles 8, 9, 11 and 8, 11, 10.
        const int base = 4 * i;
        const int quad[6] = {base, base + 1, base + 3, base, base + 3, base + 2};
        for (int q = 0; q < 6; ++q) indices[6 * i + q] = std::uint16_t(quad[q]);
    }
}

bool TGraphicsD3D::chooseParticleStates(TParticleEmitter& emitter, const TD3DSpriteHandle* handle) {
    const int type = emitter.getParticleType();
    // Particle positions are used as world coordinates, so a world matrix left by an earlier draw
    // must not move them.
    device_->setTransform(TD3DTransform::World, TD3DMatrix::identity());
    TD3DMaterial material;
    material.diffuse = material.ambient = TD3DColourValue{1, 1, 1, 0};
    if (d3dFailed(device_->setMaterial(material))) return false;
    device_->setRenderState(TD3DRenderState::ShadeMode, kD3DShadeGouraud);
    // The specular colour of type 3 is a blend weight and must not be added to the finished pixel.
    device_->setRenderState(TD3DRenderState::SpecularEnable, 0);
    const bool textured = type != 2 && handle && !handle->tiles.empty();
    particleBlock_.texturing = textured;
    particleBlock_.twoTextureBlend = textured && type == 3;
    if (textured) {
        // Tile coordinates span the whole page from 0 to 1, so the emitter's picture has to fill
        // the page of its first tile.
        TD3DTexture* texture = static_cast<TD3DTexture*>(pages_.getPage(handle->tiles.front().page).texture);
        setTexture(texture, 0);
        // Both stages sample the same texture, each with its own coordinate pair, so two tiles of
        // it can be mixed.
        if (type == 3) setTexture(texture, 1);
    }
    switch (emitter.getMaterialMode()) {
    case 0: particleBlock_.blendMode = handle && handle->alpha ? 1 : 0; break;
    case 1: particleBlock_.blendMode = 2; break;
    case 2: particleBlock_.blendMode = 3; break;
    // An unknown material mode keeps the blend mode that an earlier emitter left in
    // particleBlock_.
    default: break;
    }
    particleBlock_.apply(*device_);
    return true;
}

bool TGraphicsD3D::drawParticleVertices(int type, int start, int count, int vertexCount, int indexStart) {
    const TParticleKind& kind = kKinds[type];
    device_->setRenderState(TD3DRenderState::PointSpriteEnable, type == 0);
    if (type == 0) device_->setRenderState(TD3DRenderState::PointScaleEnable, 1);
    device_->setStreamSource(0, particleTarget(type).buffer, 0, kind.stride);
    device_->setFVF(kind.fvf);
    TD3DResult result;
    if (kind.indexed) {
        device_->setIndices(quadIndices_);
        // The start vertex is added to every index, which is why the chunk's indices can begin at
        // 0. Each quad is two triangles.
        result = device_->drawIndexedPrimitive(TD3DPrimitive::TriangleList, start, 0, vertexCount, indexStart, 2 * count);
    } else {
        // A point and a line are each one primitive per particle, so count serves for both.
        result = device_->drawPrimitive(type == 0 ? TD3DPrimitive::PointList : TD3DPrimitive::LineList, start, count);
    }
    // Point sprites are switched off again so that the setting does not reach later draws.
    device_->setRenderState(TD3DRenderState::PointSpriteEnable, 0);
    device_->setStreamSource(0, nullptr, 0, 0);
    return !d3dFailed(result);
}
