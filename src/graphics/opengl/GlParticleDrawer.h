#pragma once

#include "graphics/Graphics.h"
#include "graphics/opengl/GlParticleStates.h"
#include "graphics/opengl/GlParticleVertices.h"

class TGlTransform;
class TParticleEmitter;
class TTexturePages;
struct TGlExtensions;
struct TGlSprite;

// Draws one particle emitter under the particle camera: textured quads and lines as vertex
// arrays, blended tiles as two-texture quads one by one. Point particles are not drawn. The
// sprite matrices and states are back in force afterwards, whatever the answer.
class TGlParticleDrawer {
public:
    // Everything is borrowed and must outlive the drawer.
    TGlParticleDrawer(const TTexturePages& pages, const TGlExtensions& extensions, TGlTransform& transform);

    // texture: a picture handle of the renderer with these pages, or null. Sets the emitter's
    // tile aspect from the texture. False when blended tiles need multitexturing that the
    // context does not offer.
    bool draw(TParticleEmitter& emitter, TTextureHandle texture);

private:
    // The texture of a picture handle: its first tile, a particle texture being one tile.
    struct TTexture {
        unsigned int name = 0;
        const TGlSprite* sprite = nullptr;
        float usedWidth = 1;  // of the power-of-two texture, that the picture fills
        float usedHeight = 1;
    };

    TTexture findTexture(TTextureHandle handle) const;
    void drawByType(TParticleEmitter& emitter, const TGlTileGrid& grid, bool textured) const;
    static void drawQuads(TParticleEmitter& emitter, const TGlTileGrid& grid);
    static void drawLines(const TParticleEmitter& emitter);
    void drawBlendedTiles(const TParticleEmitter& emitter, const TGlTileGrid& grid, bool textured) const;

    const TTexturePages& pages_;
    const TGlExtensions& extensions_;
    TGlTransform& transform_;
    TGlParticleStates states_;
};
