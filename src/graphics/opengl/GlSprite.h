#pragma once

#include "graphics/Graphics.h"
#include "graphics/TexturePages.h"

// The picture handle of the OpenGL renderer: the picture's size and alpha flag beside its
// tiles. The handle holds it as a TTiledImage pointer, as the texture pages free it.
struct TGlSprite : TTiledImage {
    int width = 0;
    int height = 0;
    bool alpha = false;
};

inline TPictureHandle toPictureHandle(TGlSprite* sprite) {
    return static_cast<TTiledImage*>(sprite);
}

inline const TGlSprite* toGlSprite(TPictureHandle handle) {
    return static_cast<const TGlSprite*>(static_cast<const TTiledImage*>(handle));
}
