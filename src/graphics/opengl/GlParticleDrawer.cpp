/*
 * Draws the live particles of an emitter with fixed-function OpenGL, as quads, as lines or as
 * quads that mix two tiles of one texture. draw looks up the texture, selects the particle camera
 * and the states, and lets drawByType send the vertices; then it returns to the screen camera and
 * restores the states. The texture is looked up again on each call, so a handle whose pages are
 * gone leads to untextured drawing and not to a stale name. The calls need a current GL context.
 */
#include "graphics/opengl/GlParticleDrawer.h"

#include <GL/gl.h>

#include "graphics/TexturePages.h"
#include "graphics/opengl/GlSprite.h"
#include "graphics/opengl/GlTexture.h"
#include "graphics/opengl/GlTransform.h"
#include "graphics/opengl/GraphicsGL.h"
#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleRecord.h"
#include "platform/gl/GlExtensions.h"

namespace {

// These values are compared with the plain number from getParticleType, so they must stay in step
// with the emitter's numbering.
enum TParticleType { kPoints = 0, kQuads = 1, kLines = 2, kBlendedTiles = 3 };

float word(const std::uint32_t* record, int index) {
    return wordToFloat(record[index]);
}

// A blend factor word holds alpha, red, green and blue from the top byte down.
void setConstantColour(std::uint32_t blend) {
    // OpenGL takes the colour as red, green, blue, alpha, so the top byte goes last: 0x80FF0000
    // becomes red 1, green 0, blue 0 and alpha 128 / 255, about 0.5.
    const GLfloat colour[4] = {float(blend >> 16 & 0xFF) / 255, float(blend >> 8 & 0xFF) / 255,
                               float(blend & 0xFF) / 255, float(blend >> 24) / 255};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}

}  // namespace

TGlParticleDrawer::TGlParticleDrawer(const TTexturePages& pages, const TGlExtensions& extensions,
                                     TGlTransform& transform)
    : pages_(pages), extensions_(extensions), transform_(transform), states_(extensions) {}

bool TGlParticleDrawer::draw(TParticleEmitter& emitter, TTextureHandle handle) {
    const int type = emitter.getParticleType();
    // Having nothing to draw counts as success. The test for live particles also protects
    // drawQuads and drawLines, which take the front of their vertex list and must not get an empty
    // one.
    if (emitter.getLiveCount() == 0 || type == kPoints) return true;
    const TTexture texture = type == kLines ? TTexture{} : findTexture(handle);
    glPushMatrix();
    transform_.select(TGlTransform::kParticleCamera);
    // When the states cannot be set, drawing is skipped and false returned, but the camera, states
    // and matrix below are still put back, so the push keeps its pop.
    const bool ready = states_.set(type, emitter.getMaterialMode(), texture.name);
    if (ready) {
        if (texture.sprite) {
            // The aspect is that of one tile, not of the picture: 256 x 256 with 4 tiles across
            // and 2 down gives 64 / 128 = 0.5. It must be set before drawByType, since the quads
            // are built from it.
            emitter.setTileAspect((float(texture.sprite->width) / float(emitter.getTilesAcross())) /
                                  (float(texture.sprite->height) / float(emitter.getTilesDown())));
        }
        const TGlTileGrid grid = TGlTileGrid::make(emitter.getTilesAcross(), emitter.getTilesDown(),
                                                   texture.usedWidth, texture.usedHeight);
        drawByType(emitter, grid, texture.name != 0);
    }
    transform_.select(TGlTransform::kScreen);
    states_.restore();
    glPopMatrix();
    return ready;
}

// Nothing for a handle whose pages cleanup has freed.
TGlParticleDrawer::TTexture TGlParticleDrawer::findTexture(TTextureHandle handle) const {
    const TGlSprite* sprite = toGlSprite(handle);
    // Particles take their texture from the sprite's first tile alone; a sprite without tiles is
    // drawn as untextured.
    if (!sprite || sprite->tiles.empty()) return {};
    const TTextureTile& tile = sprite->tiles.front();
    if (tile.page < 0 || tile.page >= pages_.getPageCount()) return {};
    const TTexturePage& page = pages_.getPage(tile.page);
    // Name 0 is OpenGL's default texture, so it stands for "no texture" here and in draw.
    if (textureName(page) == 0) return {};
    int textureWidth = 0, textureHeight = 0;
    // A texture can be larger than its page, so the tile's extent is given as a share of the
    // texture: a tile 100 wide in a texture 128 wide covers 0.78125 of it.
    nextPowerOfTwo(int(page.width), int(page.height), textureWidth, textureHeight);
    return TTexture{textureName(page), sprite, float(tile.x1 - tile.x0) / float(textureWidth),
                    float(tile.y1 - tile.y0) / float(textureHeight)};
}

void TGlParticleDrawer::drawByType(TParticleEmitter& emitter, const TGlTileGrid& grid, bool textured) const {
    switch (emitter.getParticleType()) {
    case kQuads:
        drawQuads(emitter, grid);
        break;
    case kLines:
        drawLines(emitter);
        break;
    case kBlendedTiles:
        drawBlendedTiles(emitter, grid, textured);
        break;
    default:
        break;
    }
}

void TGlParticleDrawer::drawQuads(TParticleEmitter& emitter, const TGlTileGrid& grid) {
    const std::vector<TGlQuadVertex> vertices = buildQuadVertices(emitter, grid);
    const TGlQuadVertex& first = vertices.front();
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Colour, position and texture coordinates lie interleaved in one vertex, so all three arrays
    // share its size as stride. OpenGL reads this memory during glDrawArrays, so the vector must
    // live until then.
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof first, first.colour);
    glVertexPointer(3, GL_FLOAT, sizeof first, &first.x);
    glTexCoordPointer(2, GL_FLOAT, sizeof first, &first.u);
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices.size()));
    // The arrays go with this draw; nothing may read them afterwards.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

void TGlParticleDrawer::drawLines(const TParticleEmitter& emitter) {
    const std::vector<TGlLineVertex> vertices = buildLineVertices(emitter);
    const TGlLineVertex& first = vertices.front();
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof first, first.colour);
    glVertexPointer(3, GL_FLOAT, sizeof first, &first.x);
    // GL_LINES takes the vertices in pairs, each a separate segment. No texture coordinates are
    // sent, as draw gives lines no texture.
    glDrawArrays(GL_LINES, 0, GLsizei(vertices.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

// The current colour shows only where there is no texture: a textured fragment is the two
// tiles mixed by the blend factor. Untextured quads give no texture coordinates, so they need
// no multitexturing.
void TGlParticleDrawer::drawBlendedTiles(const TParticleEmitter& emitter, const TGlTileGrid& grid,
                                         bool textured) const {
    for (int i = 0; i < emitter.getLiveCount(); ++i) {
        const std::uint32_t* record = emitter.getParticle(i);
        // The blend factor is texture environment state, which cannot change between glBegin and
        // glEnd. Each particle therefore has its own pair instead of sharing one batch.
        if (textured) setConstantColour(record[ParticleWord::Blend]);
        std::uint8_t colour[4];
        setVertexColour(colour, record[ParticleWord::Colour]);
        glColor4ub(colour[0], colour[1], colour[2], colour[3]);
        const TGlParticleQuad quad(record, emitter.getTileAspect());
        // Both tiles come from the same grid and texture; only their positions in the grid differ,
        // and those are stored as floats in the record.
        const TGlTileCoords first(grid, word(record, ParticleWord::FirstTileX),
                                  word(record, ParticleWord::FirstTileY));
        const TGlTileCoords second(grid, word(record, ParticleWord::SecondTileX),
                                   word(record, ParticleWord::SecondTileY));
        glBegin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner) {
            if (textured) {
                // Coordinates must be set before glVertex3f, which takes the current ones of both
                // units: the first tile on unit 0, the second on unit 1.
                extensions_.multiTexCoord2f(GL_TEXTURE0, first.u(corner), first.v(corner));
                extensions_.multiTexCoord2f(GL_TEXTURE1, second.u(corner), second.v(corner));
            }
            glVertex3f(quad.x(corner), quad.y(corner), quad.z);
        }
        glEnd();
    }
}
