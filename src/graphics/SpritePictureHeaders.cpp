#include "graphics/SpritePictureHeaders.h"

#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"

bool TSpritePictureHeaders::fillDefFromPcx(TSpriteDef& description) {
    // Read as the picture cache's decodes are, with the picture loader current, so that the
    // sprite never reaches the running game's renderer.
    const auto reading = TRendererGuard::pictureLoader();
    TSprite sprite;
    return sprite.fillDefFromPcx(description);
}
