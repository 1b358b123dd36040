/*
 * Loads pictures, keeps them as a renderer's handle or as plain pixels, and works out which part
 * to draw where. load cuts from the picture the current renderer has cached, decodeFile reads the
 * file through a codec, and fromSnapshot and createScaledCopy start from pixels in memory. All of
 * these end in takeOverPicture, which fills picture_ under a picture loader and otherwise handle_
 * and owner_. Drawing loads on demand, computes the rectangles from currentView and passes them to
 * the renderer.
 */
#include "graphics/Sprite.h"

#include <algorithm>
#include <cstdint>

#include "files/File.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/RendererGuard.h"
#include "graphics/ScaleBicubic.h"
#include "graphics/ViewRecord.h"
#include "graphics/codecs/ImageCodecs.h"
#include "graphics/codecs/PngCodec.h"

namespace {

constexpr int kMaxPictureSide = 300000;
const TRect kNoRect{-1, -1, -1, -1};
// The same pair that TPixelLayout::hasAlphaKey tests for.
const TPoint kAlphaKey{-2, -2};

// The common part of two rectangles; left > right or top > bottom when there is none.
TRect intersectRects(const TRect& a, const TRect& b) {
    return TRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
}

// Right and bottom edges are inclusive here, so left == right is still one pixel; a picture 10
// pixels wide runs from 0 to 9.
bool isEmptyRect(const TRect& rect) {
    return rect.left > rect.right || rect.top > rect.bottom;
}

TRect wholePicture(int width, int height) {
    return TRect{0, 0, width - 1, height - 1};
}

int clampToInt(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

bool isAllValue(const TRect& rect, int value) {
    return rectEquals(rect, TRect{value, value, value, value});
}

TGraphics* currentRenderer() {
    return TGraphicsContext::get().getCurrent();
}

// The colour at the description's transparent point; 0 outside the picture.
TColour readKeyColour(const TPixelBuffer& picture, const TSpriteDef& description) {
    const TPoint point = description.getTransparent();
    return picture.readPixel(point.x, point.y);
}

}  // namespace

// Only the description is copied, not the handle or the pixels, so two sprites never destroy the
// same handle.
TSprite::TSprite(const TSprite& other) : TSpriteDef(other) {}

TSprite::TSprite(const TSpriteDef& description) : TSpriteDef(description) {}

TSprite& TSprite::operator=(const TSprite& other) {
    if (this == &other) return *this;
    TSpriteDef::operator=(other);
    sourceFileTime_ = other.sourceFileTime_;
    parallaxX_ = other.parallaxX_;
    parallaxY_ = other.parallaxY_;
    destRect_ = kNoRect;
    return *this;
}

TSprite::~TSprite() {
    clear();
}

// Replaces the description only; a picture held from before stays until load or clear releases it.
void TSprite::assign(const TSpriteDef& description) {
    TSpriteDef::operator=(description);
    destRect_ = kNoRect;
    sourceFileTime_ = -1;
    parallaxX_ = parallaxY_ = 0;
}

void TSprite::clear() {
    releaseTexture();
    TSpriteDef::reset();
    sourceFileTime_ = -1;
}

bool TSprite::load(const std::string& name) {
    // A name starts from a reset description. An empty name keeps the description, with its path,
    // cut and transparency, and drops only the picture.
    if (!name.empty()) {
        clear();
        setPath(TFilePath(name));
    } else {
        releaseTexture();
    }
    TGraphics* renderer = currentRenderer();
    const TSprite* cached = renderer ? renderer->getCachedPicture(*this) : nullptr;
    if (!cached) return false;
    const TPoint keyPoint =
        getTransparentMode() == kModeAutomatic ? cached->getTransparent() : getTransparent();
    if (!buildFromPicture(*cached, keyPoint)) return false;
    // takeOverPicture has replaced picture_ and its layout, and the buffer was given the key only
    // for a transparent pixel, so the key is recorded here for the other modes too.
    picture_.keyX = keyPoint.x;
    picture_.keyY = keyPoint.y;
    return true;
}

// Needs a current renderer; load has made sure of one, since cached comes from it.
bool TSprite::buildFromPicture(const TSprite& cached, const TPoint& keyPoint) {
    // A rectangle of all -1 asks for the whole picture.
    if (isAllValue(getRect(), -1)) setRect(cached.getRect());
    // Cut only what the picture holds, on every side: game data may name parts outside it.
    const TRect cut = intersectRects(getRect(), cached.getRect());
    if (isEmptyRect(cut)) return false;
    setRect(cut);
    std::unique_ptr<TPixelBuffer> buffer =
        currentRenderer()->createPictureBuffer(*this, pointEquals(keyPoint, kAlphaKey));
    if (!buffer) return false;
    buffer->copyPixels(cut, cached.picture_);
    setTransparent(keyPoint);
    if (hasTransparentPixel()) {
        buffer->keyX = keyPoint.x;
        buffer->keyY = keyPoint.y;
    }
    setHasAlphaChannel(cached.hasAlphaChannel());
    // Mirroring comes after the cut, so the rectangle names a part of the unmirrored picture, and
    // before the renderer receives the pixels.
    if (isMirrored()) buffer->mirrorPixels();
    return takeOverPicture(std::move(buffer));
}

bool TSprite::loadDef(const TSpriteDef& description) {
    assign(description);
    return load();
}

// A failure is remembered so that a picture that cannot be loaded is not tried again at every
// draw; takeOverPicture clears the mark.
bool TSprite::ensureLoaded() {
    if (!hasPicture() && !loadFailed_ && !getPath().getName().empty()) {
        if (!load()) loadFailed_ = true;
    }
    return hasPicture();
}

// The handle goes back to the renderer that made it, which need not be the current one, so that
// renderer must outlive the handle. The layout in picture_ stays.
void TSprite::releaseTexture() {
    if (handle_ && owner_) owner_->destroySprite(handle_);
    handle_ = nullptr;
    owner_ = nullptr;
    picture_.freePixels();
}

// While the picture loader is current the buffer itself becomes the sprite's plain picture;
// otherwise the renderer makes its handle from it and the buffer goes.
bool TSprite::takeOverPicture(std::unique_ptr<TPixelBuffer> buffer) {
    releaseTexture();
    loadFailed_ = false;
    TGraphics* renderer = currentRenderer();
    if (renderer->isPictureLoader()) {
        picture_ = std::move(*buffer);
        return true;
    }
    // Only the layout is kept, without rows: drawPlaced still needs the width and height, and
    // getByteSize the stride.
    picture_ = TPixelBuffer(buffer->getLayout());
    if (!renderer->createSprite(handle_, *buffer, ownTexture_, isAlphaTransparent())) {
        // A null handle keeps drawPlaced and releaseTexture from using the result of a failed
        // call.
        handle_ = nullptr;
        return false;
    }
    owner_ = renderer;
    return true;
}

// An empty extension means the one of the sprite's own path. codec is written only on success, so
// the caller's value survives a failure.
bool TSprite::selectCodec(TImageCodec*& codec, const std::string& extension) const {
    TImageCodec* selected =
        TGraphicsContext::get().getCodecs().select(extension.empty() ? getPath().getExtension() : extension);
    if (selected) codec = selected;
    return selected != nullptr;
}

// Settles what the description left open: the alpha flag, an automatic transparent mode and the
// rectangle. The file stays open in the caller's object because decodePixels goes on with the same
// file and decoder.
std::unique_ptr<TPictureDecoder> TSprite::readHeader(TFile& file) {
    TImageCodec* codec = nullptr;
    if (!selectCodec(codec, "") || !file.Open(getPath(), "", true)) return nullptr;
    std::unique_ptr<TPictureDecoder> decoder = codec->createDecoder();
    int width = 0;
    int height = 0;
    if (!decoder->readHeader(file, width, height)) return nullptr;
    setHasAlphaChannel(decoder->hasAlphaChannel());
    if (getTransparentMode() == kModeAutomatic) {
        setTransparentMode(hasAlphaChannel() ? kModeAlpha : kModeOpaque, getTransparent());
    }
    // All 0, which would otherwise be the single pixel (0, 0), also means the whole picture here,
    // unlike in buildFromPicture.
    if (isAllValue(getRect(), -1) || isAllValue(getRect(), 0)) setRect(wholePicture(width, height));
    return decoder;
}

bool TSprite::decodePixels(TFile& file, TPictureDecoder& decoder) {
    if (getWidth() > kMaxPictureSide || getHeight() > kMaxPictureSide) return false;
    TGraphics* renderer = currentRenderer();
    if (!renderer) return false;
    std::unique_ptr<TPixelBuffer> buffer =
        renderer->createPictureBuffer(*this, isAlphaTransparent() || hasTransparentPixel());
    if (!buffer || !decoder.readPixels(file, *buffer, *this)) return false;
    buffer->keyX = picture_.keyX;
    buffer->keyY = picture_.keyY;
    // The key colour is read before mirroring, as the transparent point names a pixel of the
    // unmirrored picture: at width 100, point x = 0 would afterwards hit the former column 99.
    if (hasTransparentPixel()) renderer->applyColorKey(*buffer, readKeyColour(*buffer, *this));
    if (isMirrored()) buffer->mirrorPixels();
    return takeOverPicture(std::move(buffer));
}

bool TSprite::decodeFile() {
    TFile file;
    const std::unique_ptr<TPictureDecoder> decoder = readHeader(file);
    if (!decoder) return false;
    // decodePixels copies the key from here into its buffer, whose layout then becomes that of
    // picture_.
    picture_.keyX = getTransparent().x;
    picture_.keyY = getTransparent().y;
    return decodePixels(file, *decoder);
}

// Decodes no pixels and works for whichever codec the path selects; this sprite's own description
// is overwritten on the way. The automatic mode is tested on description because readHeader has
// already resolved it in this sprite.
bool TSprite::fillDefFromPcx(TSpriteDef& description) {
    assign(description);
    TFile file;
    const bool read = readHeader(file) != nullptr;
    if (read) {
        if (description.getTransparentMode() == kModeAutomatic) description.setTransparent(getTransparent());
        description.setHasAlphaChannel(hasAlphaChannel());
        description.setRect(getRect());
    }
    return read;
}

int TSprite::getByteSize() const {
    return hasPicture() ? picture_.stride * picture_.height : 0;
}

void TSprite::fromSnapshot(const TPixelBuffer& snapshot) {
    clear();
    if (!snapshot.hasPixels()) return;
    setRect(wholePicture(snapshot.width, snapshot.height));
    // With a picture loader current, takeOverPicture keeps the buffer as plain pixels instead of
    // turning it into a handle of the game's renderer.
    const auto decoding = TRendererGuard::pictureLoader();
    TGraphicsPictureLoader& loader = TGraphicsContext::get().getPictureLoader();
    loader.setFormat(snapshot.redFirst, false);
    std::unique_ptr<TPixelBuffer> buffer = loader.createPictureBuffer(*this, snapshot.hasAlphaKey());
    if (!buffer) return;
    // Row and channel order are set before the copy, since copyPixels places and converts the
    // pixels by them.
    buffer->bottomUp = snapshot.bottomUp;
    buffer->redFirst = snapshot.redFirst;
    buffer->copyPixels(getRect(), snapshot);
    takeOverPicture(std::move(buffer));
}

bool TSprite::createScaledCopy(const TSprite& source, int width, int height, bool blueFirst, bool flip) {
    setRect(wholePicture(width, height));
    TGraphics* renderer = currentRenderer();
    // Pixels stay readable only in a sprite built while a picture loader was current; one that
    // holds just a handle cannot be scaled.
    if (!renderer || !source.hasPlainPixels()) return false;
    // scaleBicubic writes by blueFirst and flip without looking at the destination's redFirst or
    // bottomUp, so the loader is given the matching format first.
    if (renderer->isPictureLoader()) TGraphicsContext::get().getPictureLoader().setFormat(!blueFirst, flip);
    std::unique_ptr<TPixelBuffer> buffer = renderer->createPictureBuffer(*this, false);
    if (!buffer) return false;
    scaleBicubic(*buffer, width, height, source.picture_, source.getWidth(), source.getHeight(),
                 source.hasTransparentPixel(), source.getKeyColour(), blueFirst, flip);
    return takeOverPicture(std::move(buffer));
}

bool TSprite::saveAsPng(const std::string& fileName) const {
    TPngCodec codec;
    return writeWithCodec(codec, fileName);
}

bool TSprite::writeWithCodec(TImageCodec& codec, const std::string& fileName) const {
    if (!hasPlainPixels()) return false;
    return codec.write(fileName, picture_, *this, isAlphaTransparent());
}

void TSprite::setParallax(int x, int y) {
    parallaxX_ = x;
    parallaxY_ = y;
}

void TSprite::computeDrawRects() {
    const TViewRecord& view = currentView;
    const TRect& visible = view.viewRect;
    // Positions and parallax come from game data: the sums are taken in 64 bits.
    const std::int64_t x0 =
        std::int64_t{getPosition().x} + view.positionX - std::int64_t{parallaxX_} * visible.left / 100;
    // Parallax is a percentage of the visible area's corner: 50 with visible.top at 200 takes 100
    // off y0.
    const std::int64_t y0 =
        std::int64_t{getPosition().y} + view.positionY - std::int64_t{parallaxY_} * visible.top / 100;
    const std::int64_t x1 =
        std::min(x0 + getScaledWidth() - 1, std::int64_t{view.positionX} + view.width + view.sceneWidth - 1);
    const std::int64_t y1 = std::min(y0 + getScaledHeight() - 1,
                                     std::int64_t{view.positionY} + view.height + view.sceneHeight - 1);
    clipRect_ = TRect{clampToInt(x0), clampToInt(y0), clampToInt(x1), clampToInt(y1)};
    const TRect shown = intersectRects(clipRect_, visible);
    if (isEmptyRect(shown)) {
        sourceRect_ = destRect_ = TRect{0, 0, 0, 0};
        return;
    }
    // Inside the shown part every difference is below the picture's scaled size.
    const int scale = getScale();
    // Distances from the sprite's edges are scaled back to picture pixels. A picture 50 wide at
    // scale 200 spans 100 to 199; if 120 to 179 is shown, left is 20 * 100 / 200 = 10 and right is
    // -20 * 100 / 200 + 49 = 39.
    sourceRect_ = TRect{int((shown.left - x0) * 100 / scale), int((shown.top - y0) * 100 / scale),
                        int((shown.right - x1) * 100 / scale) + getWidth() - 1,
                        int((shown.bottom - y1) * 100 / scale) + getHeight() - 1};
    destRect_ = shown;
    // Only destRect_ is shifted by the scroll; clipRect_ keeps the unscrolled coordinates.
    destRect_.offset(TPoint{-view.scrollX, -view.scrollY});
}

void TSprite::draw() {
    if (!ensureLoaded()) return;
    computeDrawRects();
    drawPlaced();
}

// Draws the part that sourceRect_ names on entry. The part stands in as the sprite's rectangle
// while the sizes are computed, then the real cut is put back. The result counts from the part's
// corner, so a part from 10 to 19, fully shown unscaled, gives 0 to 9 and is moved back to 10 to
// 19. sourceRect_ is overwritten and has to be set again before the next call.
void TSprite::drawSourceRect() {
    if (!ensureLoaded()) return;
    const TRect part = sourceRect_;
    const TRect cut = getRect();
    setRect(part);
    computeDrawRects();
    setRect(cut);
    sourceRect_.offset(TPoint{part.left, part.top});
    drawPlaced();
}

void TSprite::drawPlaced() {
    TGraphics* renderer = currentRenderer();
    // A sprite loaded under a picture loader has pixels but no handle, and draws nothing.
    if (!renderer || !handle_) return;
    renderer->drawSprite(handle_, picture_.width, picture_.height, hasTransparentPixel(), sourceRect_,
                         destRect_);
}

TColour TSprite::getKeyColour() const {
    return hasPlainPixels() ? readKeyColour(picture_, *this) : 0;
}
