#pragma once

#include "graphics/TexturePages.h"

// The texture handle of a texture page of the OpenGL back end: a holder of the one texture
// name that createSprite generates into it (0 until then).
struct TGlTexture {
    unsigned int name = 0;
};

// The texture name behind a page; 0 for a free slot.
inline unsigned int textureName(const TTexturePage& page) {
    const auto* texture = static_cast<const TGlTexture*>(page.texture);
    return texture ? texture->name : 0;
}
