#pragma once

// The texture handle of a texture page of the OpenGL back end: a holder of the one texture
// name that createSprite generates into it (0 until then).
struct TGlTexture {
    unsigned int name = 0;
};
