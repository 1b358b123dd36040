/*
 * Holds the base behaviour for the optional operations of a back end, and passes picture-cache and
 * loader-format calls on to the objects that do the work.
 */
#include "graphics/Graphics.h"

#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/PictureCache.h"
#include "store/SpriteDef.h"

TGraphics::TGraphics() : pictureCache_(std::make_unique<TPictureCache>()) {}

TGraphics::~TGraphics() {
    pictureCache_.reset();
    // Without this, the context could keep a dangling pointer to a renderer destroyed while
    // current.
    TGraphicsContext::get().forget(*this);
}

void TGraphics::applyColorKey(TPixelBuffer& picture, TColour key) {
    picture.applyColorKey(key);
}

bool TGraphics::drawParticleSystem(TParticleSystem&, int) {
    return false;
}

bool TGraphics::drawParticles(TParticleEmitter&, TTextureHandle, int) {
    return false;
}

bool TGraphics::createTexture(int, int, TTextureHandle&) {
    return false;
}

void TGraphics::releaseTexture(TTextureHandle&) {}

TSprite* TGraphics::getCachedPicture(const TSpriteDef& description) {
    return pictureCache_->get(description);
}

bool TGraphics::trimPictureCache() {
    return pictureCache_->trim();
}

void TGraphics::setLoaderFormat(bool redFirst, bool bottomUp) {
    // The cache keeps its own copy because the one loader is shared by all renderers: it sets this
    // format again before each decode.
    pictureCache_->setFormat(redFirst, bottomUp);
    TGraphicsContext::get().getPictureLoader().setFormat(redFirst, bottomUp);
}

std::unique_ptr<TPixelBuffer> TGraphics::createScreenPictureBuffer(int width, int height) {
    TSpriteDef description;
    TRect cut;
    // The rectangle is inclusive, so a width of 800 gives a right edge of 799.
    cut.set(0, 0, width - 1, height - 1);
    description.setRect(cut);
    return createPictureBuffer(description, true);
}
