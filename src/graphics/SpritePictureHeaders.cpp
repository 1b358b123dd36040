#include "graphics/SpritePictureHeaders.h"

#include "graphics/Graphics.h"
#include "graphics/Sprite.h"

namespace {

bool readWithSprite(TSpriteDef& description) {
    TSprite sprite;
    return sprite.fillDefFromPcx(description);
}

}  // namespace

bool TSpritePictureHeaders::fillDefFromPcx(TSpriteDef& description) {
    // Read as the picture cache's decodes are, with the picture loader current, so that the
    // sprite never reaches the running game's renderer.
    TGraphics* previous = TGraphics::switchToPictureLoader();
    const bool read = readWithSprite(description);
    TGraphics::setCurrent(previous);
    return read;
}
