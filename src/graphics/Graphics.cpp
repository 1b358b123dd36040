#include "graphics/Graphics.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/GraphicsPictureLoader.h"
#include "graphics/PictureCache.h"
#include "graphics/WindowFrame.h"
#include "store/SpriteDef.h"

namespace {

TGraphics* currentRenderer = nullptr;
TGraphicsPictureLoader* sharedPictureLoader = nullptr;

}  // namespace

TGraphics::TGraphics(TLoaderBase) : pictureCache_(std::make_unique<TPictureCache>()) {}

TGraphics::TGraphics() : TGraphics(TLoaderBase{}) {
    if (sharedPictureLoader) return;
    ownedPictureLoader_ = std::make_unique<TGraphicsPictureLoader>();
    sharedPictureLoader = ownedPictureLoader_.get();
}

TGraphics::~TGraphics() {
    pictureCache_.reset();
    if (ownedPictureLoader_) {
        if (currentRenderer == ownedPictureLoader_.get()) currentRenderer = nullptr;
        sharedPictureLoader = nullptr;
        ownedPictureLoader_.reset();
    }
    if (currentRenderer == this) currentRenderer = nullptr;
}

void TGraphics::applyColorKey(TPixelBuffer& picture, TColour key) {
    if (picture.bytesPerPixel < 4) return;
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* p = getRow(picture, y);
        for (int x = 0; p && x < picture.width; ++x, p += 4) {
            if (loadPixelColour(p, picture.redFirst) == key) p[3] = 0;
        }
    }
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

TGraphics* TGraphics::getCurrent() {
    return currentRenderer;
}

TGraphics* TGraphics::setCurrent(TGraphics* renderer) {
    currentRenderer = renderer;
    return renderer;
}

TGraphics* TGraphics::switchToPictureLoader() {
    TGraphics* previous = currentRenderer;
    if (!previous || !previous->isPictureLoader()) currentRenderer = sharedPictureLoader;
    return previous;
}

TGraphicsPictureLoader* TGraphics::getPictureLoader() {
    return sharedPictureLoader;
}

TSprite* TGraphics::getCachedPicture(const TSpriteDef& description) {
    return pictureCache_->get(description);
}

bool TGraphics::trimPictureCache() {
    return pictureCache_->trim();
}

void TGraphics::setLoaderFormat(bool redFirst, bool bottomUp) {
    if (ownedPictureLoader_) ownedPictureLoader_->setFormat(redFirst, bottomUp);
}

TPixelBuffer* TGraphics::createScreenPictureBuffer(int width, int height) {
    TSpriteDef description;
    TRect cut;
    cut.set(0, 0, width - 1, height - 1);
    description.setRect(cut);
    return createPictureBuffer(description, true);
}

TColour TGraphics::readPixel(const TPixelBuffer& picture, int x, int y) {
    const std::uint8_t* row = getRow(picture, y);
    if (!row || x < 0 || x >= picture.width) return 0;
    return loadPixelColour(row + std::int64_t(x) * picture.bytesPerPixel, picture.redFirst);
}

TColour TGraphics::readKeyColour(const TPixelBuffer& picture, const TSpriteDef& description) {
    const TPoint point = description.getTransparent();
    return readPixel(picture, point.x, point.y);
}

void TGraphics::copyPixels(TPixelBuffer& destination, const TRect& sourceRect, const TPixelBuffer& source) {
    if (!destination.pixels || !source.pixels || sourceRect.left < 0 || sourceRect.top < 0) return;
    const int width = std::min(destination.width, source.width - sourceRect.left);
    const int height = std::min(destination.height, source.height - sourceRect.top);
    const bool sameFormat =
        destination.bytesPerPixel == source.bytesPerPixel && destination.redFirst == source.redFirst;
    for (int i = 0; i < height; ++i) {
        std::uint8_t* to = getRow(destination, i);
        const std::uint8_t* from =
            getRow(source, sourceRect.top + i) + sourceRect.left * source.bytesPerPixel;
        if (sameFormat) {
            std::memcpy(to, from, std::size_t(std::max(width, 0)) * source.bytesPerPixel);
            continue;
        }
        for (int x = 0; x < width; ++x, from += source.bytesPerPixel) {
            const TColour colour = loadPixelColour(from, source.redFirst);
            const std::uint8_t alpha = source.bytesPerPixel == 4 ? from[3] : 255;
            to = writePixel(destination, to, colourRed(colour), colourGreen(colour), colourBlue(colour),
                            alpha);
        }
    }
}

void TGraphics::mirrorPixels(TPixelBuffer& picture) {
    const int bytes = picture.bytesPerPixel;
    std::vector<std::uint8_t> copy(std::size_t(std::max(picture.width, 0)) * bytes);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = getRow(picture, y);
        if (!row) return;
        std::memcpy(copy.data(), row, copy.size());
        for (int x = 0; x < picture.width; ++x) {
            std::memcpy(row + x * bytes, copy.data() + (picture.width - 1 - x) * bytes, bytes);
        }
    }
}

TRect TGraphics::getWindowRectForClient(const TWindowFrame& window, int width, int height) {
    TRect rect = window.getWindowRect();
    const TRect client = window.getClientRect();
    rect.right = rect.right + width - client.right;
    rect.bottom = rect.bottom + height - client.bottom;
    return rect;
}

void TGraphics::fitWindowToClient(TWindowFrame& window, int width, int height) {
    const TRect rect = getWindowRectForClient(window, width, height);
    window.setVisible(false);
    window.move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
    window.setVisible(true);
}
