/*
 * Draws sprites, video frames and particle systems through fixed-function OpenGL and owns the
 * context they need. A picture is cut into tiles, each uploaded to a power-of-two texture whose
 * name sits in a page's holder; drawing clips the tiles to the source rectangle and sends textured
 * quads in pixel coordinates. initialize must succeed first, and resize or setViewport then
 * supplies the half sizes that those quads are divided by. A frame runs from beginScene to
 * endScene, which swaps the buffers, and a snapshot has to be read before that swap.
 */
#include "graphics/opengl/GraphicsGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/Sprite.h"
#include "graphics/opengl/GlSprite.h"
#include "graphics/VideoFrame.h"
#include "graphics/opengl/GlTexture.h"
#include "graphics/particles/ParticleSystem.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SdlWindow.h"
#include "store/SpriteDef.h"

namespace {

constexpr const char* kErrorCaption = "Error";
// Doubling stops here: one more would leave the range of int.
constexpr int kLargestSide = 1 << 30;

// The pixels of the window: double-buffered RGBA with 32 colour bits, nothing else.
TGlPixelFormat windowPixelFormat() {
    TGlPixelFormat format;
    format.flags = kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer;
    format.pixelType = kPfdTypeRgba;
    format.colourBits = 32;
    return format;
}

// A frame's part as red-first 3-byte texels, top row first, at the top left of a texture of
// power-of-two sides. The part's last column and row repeat to the texture's edges, so that
// filtering at the part's edges blends only its own pixels.
std::vector<std::uint8_t> videoTexels(const TVideoFrame& frame, int textureWidth, int textureHeight) {
    // The frame must have at least one column and one row, since its last ones are repeated, and
    // must not exceed the texture's sides.
    const std::size_t stride = std::size_t(textureWidth) * 3;
    std::vector<std::uint8_t> texels(stride * textureHeight, 0);
    for (int y = 0; y < frame.height(); ++y) {
        const std::uint8_t* from = frame.row(y);
        std::uint8_t* to = &texels[std::size_t(y) * stride];
        for (int x = 0; x < textureWidth; ++x, to += 3) {
            // A part 3 pixels wide in a texture 4 wide reads column 2 again for x = 3. The source
            // bytes are blue first, so the first and third are exchanged below.
            const std::uint8_t* pixel = from + std::min(x, frame.width() - 1) * 3;
            to[0] = pixel[2];
            to[1] = pixel[1];
            to[2] = pixel[0];
        }
    }
    // The last row was already widened to the full stride above, so copying it also fills the
    // bottom right corner.
    for (int y = frame.height(); y < textureHeight; ++y)
        std::memcpy(&texels[std::size_t(y) * stride], &texels[std::size_t(frame.height() - 1) * stride], stride);
    return texels;
}

// Fills a width x height RGBA frame from a drawnWidth x drawnHeight one, each pixel from the
// drawn pixel under its centre: the frame at the game's size, as it was before it was scaled
// into the window. Black when nothing was drawn.
void sampleFrame(const std::vector<std::uint8_t>& drawn, int drawnWidth, int drawnHeight, std::uint8_t* frame,
                 int width, int height) {
    // Returning here also keeps the indexing below away from an empty vector.
    if (drawnWidth <= 0 || drawnHeight <= 0) {
        std::memset(frame, 0, std::size_t(width) * height * 4);
        return;
    }
    std::vector<std::size_t> columns(std::size_t(std::max(width, 0)));
    // Byte offsets of the source columns, worked out once for all rows. Shrinking 4 drawn pixels
    // to 2 picks columns 1 and 3. The numerator stays below 2 x width x drawnWidth, so the index
    // never reaches drawnWidth, and the 64-bit product keeps large sizes from overflowing.
    for (int x = 0; x < width; ++x) columns[x] = std::size_t((2LL * x + 1) * drawnWidth / (2LL * width)) * 4;
    for (int y = 0; y < height; ++y) {
        const std::size_t drawnRow = std::size_t((2LL * y + 1) * drawnHeight / (2LL * height));
        const std::uint8_t* from = &drawn[drawnRow * drawnWidth * 4];
        std::uint8_t* to = frame + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x) std::memcpy(to + std::size_t(x) * 4, from + columns[x], 4);
    }
}

}  // namespace

// Gives the smallest power of two that holds each side, but at least 2: 640 x 480 becomes 1024 x
// 512, and 1 x 1 becomes 2 x 2. A side above the limit gets the limit itself, which is then
// smaller than the side. Uploading and drawing both rely on this rounding, so their texture
// coordinates agree.
void nextPowerOfTwo(int width, int height, int& textureWidth, int& textureHeight) {
    textureWidth = textureHeight = 2;
    while (textureWidth < width && textureWidth < kLargestSide) textureWidth *= 2;
    while (textureHeight < height && textureHeight < kLargestSide) textureHeight *= 2;
}

// particles_ keeps references to the other members, so the extensions that initialize loads later
// reach it without rebuilding it.
TGraphicsGL::TGraphicsGL(TGlProvider& provider, TMessageBox& messageBox)
    : provider_(provider),
      messageBox_(messageBox),
      pages_(*this),
      particles_(pages_, extensions_, transform_) {
    setLoaderFormat(true, false);
}

TGraphicsGL::~TGraphicsGL() {
    cleanup();
}

// The size is ignored: only a texture name is made here, and drawVideoFrame gives it storage for
// every frame. Calling it again keeps the existing name, which is why drawVideoFrame can call it
// each time. False before there is a context.
bool TGraphicsGL::openVideo(int, int) {
    if (!context_) return false;
    if (!videoTexture_) glGenTextures(1, &videoTexture_);
    return videoTexture_ != 0;
}

// Needs the context current while a name exists. Zeroing the name makes a second call harmless and
// lets openVideo generate a new one.
bool TGraphicsGL::closeVideo() {
    if (videoTexture_) glDeleteTextures(1, &videoTexture_);
    videoTexture_ = 0;
    return true;
}

// Uploads the chosen part of the bitmap, draws it over the destination and presents it at once, so
// the caller needs no endScene. The back buffer is not cleared, and what lies outside the
// destination is whatever it held.
bool TGraphicsGL::drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                                 const std::uint8_t* bits) {
    TVideoFrame frame;
    if (!frame.open(header, source, bits) || !openVideo(frame.width(), frame.height())) return false;
    int textureWidth = 0, textureHeight = 0;
    nextPowerOfTwo(frame.width(), frame.height(), textureWidth, textureHeight);
    const std::vector<std::uint8_t> texels = videoTexels(frame, textureWidth, textureHeight);
    glBindTexture(GL_TEXTURE_2D, videoTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 3-byte texels can be 6 bytes long, which the default alignment of 4 would misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, textureWidth, textureHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 texels.data());
    glColor4f(1, 1, 1, 1);
    // The destination includes its right and bottom pixels, hence the added 1: 0 to 639 covers 640
    // pixels. A 640 x 480 part in a 1024 x 512 texture ends at 0.625 and 0.9375, which leaves the
    // padding out.
    drawQuad({float(destination.left), float(destination.top), float(destination.right + 1),
              float(destination.bottom + 1)},
             {0, 0, float(frame.width()) / float(textureWidth), float(frame.height()) / float(textureHeight)});
    return endScene(deviceWindow_);
}

// The steps depend on each other: the surface needs its pixel format before a context is made for
// it, and the OpenGL calls and extension loading need that context current. After a failure, what
// was already made stays in the members until cleanup.
bool TGraphicsGL::initialize(int width, int height, bool fullScreen, TWindowFrame*,
                             TWindowFrame* deviceWindow, const TRect*) {
    width_ = float(width);
    height_ = float(height);
    deviceWindow_ = deviceWindow;
    surface_ = provider_.getSurface(deviceWindow);
    if (!surface_) messageBox_.show("GetDC Failed", kErrorCaption, kMbOk);
    if (!setPixelFormat(surface_)) return false;
    if (!makeContext()) return false;
    transform_.setArea(width_, height_);
    // A display that refuses full screen leaves the game in its window (the window logs why).
    auto* sdlWindow = dynamic_cast<TSdlWindow*>(deviceWindow);
    if (fullScreen && sdlWindow) sdlWindow->enterFullScreen(width, height);
    if (fullScreen) {
        // Presents one cleared frame right after the switch, before any picture has been drawn.
        beginScene();
        endScene(deviceWindow);
    }
    setFixedState();
    extensions_ = loadGlExtensions(provider_);
    if (!extensions_.loaded) {
        logPrintf("OpenGL initialization error: %s\n", extensions_.error.c_str());
        return false;
    }
    return true;
}

bool TGraphicsGL::setPixelFormat(TGlSurface surface) {
    const TGlPixelFormat request = windowPixelFormat();
    // The provider answers with the number of a matching format, 0 meaning that there is none.
    const int format = provider_.choosePixelFormat(surface, request);
    if (format == 0) {
        messageBox_.show("ChoosePixelFormat failed", kErrorCaption, kMbIconHand);
        return false;
    }
    if (!provider_.setPixelFormat(surface, format, request)) {
        messageBox_.show("SetPixelFormat failed", kErrorCaption, kMbIconHand);
        return false;
    }
    return true;
}

// A context that could not be made counts as one that cannot be made current.
bool TGraphicsGL::makeContext() {
    // If making it current fails, context_ stays set, so that cleanup still deletes the context.
    context_ = provider_.createContext(surface_);
    if (context_ && provider_.makeCurrent(surface_, context_)) return true;
    messageBox_.show("wglCreateContext Failed", kErrorCaption, kMbOk);
    return false;
}

// States that the drawing code takes for granted and does not set per sprite. Without a depth
// test, later quads cover earlier ones, so the drawing order decides what is in front. Particle
// drawing changes the blending and texturing and must put back the values chosen here.
void TGraphicsGL::setFixedState() {
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_FLAT);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// Only the size counts, not the position. Right and bottom lie just outside this rectangle, unlike
// those of drawSprite, which are included: 0 to 800 is 800 wide here.
bool TGraphicsGL::setViewport(const TRect& rect) {
    return resize(rect.right - rect.left, rect.bottom - rect.top);
}

// Takes the game's frame size, not the window's; fitViewport does the scaling to the window. The
// half sizes must follow width_ and height_, because drawQuad divides by them to suit the screen
// matrix.
bool TGraphicsGL::resize(int width, int height) {
    width_ = float(width);
    height_ = float(height);
    halfWidth_ = width_ / 2;
    halfHeight_ = height_ / 2;
    transform_.setArea(width_, height_);
    TGlTransform::loadScreen();
    fitViewport();
    return true;
}

// Applies to an SDL window only; with another kind the viewport stays as it is. beginScene repeats
// this for each frame, so a changed window size takes effect at the next one.
void TGraphicsGL::fitViewport() {
    if (!dynamic_cast<const TSdlWindow*>(deviceWindow_)) return;
    const TFrameFit shown = frameViewport();
    glViewport(shown.x, shown.y, shown.width, shown.height);
}

// OpenGL counts the viewport's rows from the bottom of the drawable.
TFrameFit TGraphicsGL::frameViewport() const {
    const auto* sdlWindow = dynamic_cast<const TSdlWindow*>(deviceWindow_);
    // Without an SDL window the frame is taken to be shown unscaled from the corner.
    if (!sdlWindow) return TFrameFit{0, 0, int(width_), int(height_)};
    const TFrameFit fit = sdlWindow->getPresentRect();
    int drawableWidth = 0, drawableHeight = 0;
    sdlWindow->getDrawableSize(drawableWidth, drawableHeight);
    // In a drawable 1080 rows high, a frame 800 high placed 100 rows from the top starts 1080 -
    // 100 - 800 = 180 rows from the bottom.
    return TFrameFit{fit.x, drawableHeight - fit.y - fit.height, fit.width, fit.height};
}

// The order matters: texture names are deleted while the context is still current, the context is
// released before it is deleted, and the surface goes last because the context was using it. The
// nulled members let the destructor run this again after an explicit call.
bool TGraphicsGL::cleanup() {
    if (context_) closeVideo();
    pages_.freeAll();
    freeSnapshot();
    if (context_) {
        provider_.makeCurrent(surface_, nullptr);
        provider_.deleteContext(context_);
    }
    if (surface_) provider_.releaseSurface(deviceWindow_, surface_);
    context_ = nullptr;
    surface_ = nullptr;
    return true;
}

bool TGraphicsGL::beginScene() {
    fitViewport();
    // Clearing is not limited by the viewport, so the bars around a fitted frame are blackened
    // too.
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Presents the surface taken in initialize, whichever window is passed. The back buffer's content
// is undefined after the swap, so the next frame must be drawn anew.
bool TGraphicsGL::endScene(TWindowFrame*) {
    provider_.swapBuffers(surface_);
    return true;
}

// The rows are as long as a texture's; only the picture's rows are made, since the tiles are
// copied out of them.
std::unique_ptr<TPixelBuffer> TGraphicsGL::createPictureBuffer(const TSpriteDef& description,
                                                               bool withAlpha) {
    auto buffer = std::make_unique<TPixelBuffer>();
    int textureWidth = 0, textureHeight = 0;
    nextPowerOfTwo(description.getWidth(), description.getHeight(), textureWidth, textureHeight);
    buffer->width = description.getWidth();
    buffer->height = description.getHeight();
    // Any transparency needs the fourth byte; otherwise three are enough.
    buffer->bytesPerPixel = description.hasTransparentPixel() || withAlpha ? 4 : 3;
    // Computed in 64 bits so that an oversized row is noticed instead of wrapping. A 4-byte
    // picture 600 million pixels wide rounds up to 2^30 texels, or 2^32 bytes, and is refused; one
    // 640 wide with 3 bytes gets rows of 3072.
    const std::int64_t stride = std::int64_t(buffer->bytesPerPixel) * textureWidth;
    if (stride > std::numeric_limits<std::int32_t>::max()) {
        logPrintf("TGraphicsGL::createPictureBuffer: refused a picture of %d x %d pixels\n", buffer->width,
                  buffer->height);
        return nullptr;
    }
    buffer->stride = std::int32_t(stride);
    // Matches the GL_RGB and GL_RGBA layouts that uploadTile names.
    buffer->redFirst = true;
    if (!buffer->allocatePixels()) return nullptr;
    return buffer;
}

// The handle is the picture's size and alpha flag with its list of tiles.
bool TGraphicsGL::createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool, bool alphaChannel) {
    // The unique_ptr frees the sprite if allocation fails, and handle is then left unchanged. On
    // success the handle owns it until destroySprite. The texels are copied during the upload, so
    // the sprite does not depend on the picture afterwards.
    auto sprite = std::make_unique<TGlSprite>();
    sprite->width = picture.width;
    sprite->height = picture.height;
    sprite->alpha = alphaChannel;
    // Every tile gets a texture of its own size, whatever the caller asked.
    if (!pages_.allocateImage(picture.width, picture.height, *sprite, true)) return false;
    for (const TTextureTile& tile : sprite->tiles) uploadTile(tile, picture);
    handle = toPictureHandle(sprite.release());
    return true;
}

// Copies one tile to the top left of a zero-filled texture of power-of-two sides. x1 and y1 lie
// outside the tile. A tile of 100 x 60 goes into 128 x 64 texels, leaving 28 columns and 4 rows of
// padding.
void TGraphicsGL::uploadTile(const TTextureTile& tile, const TPixelBuffer& picture) {
    const int tileWidth = tile.x1 - tile.x0;
    const int tileHeight = tile.y1 - tile.y0;
    int textureWidth = 0, textureHeight = 0;
    nextPowerOfTwo(tileWidth, tileHeight, textureWidth, textureHeight);
    const int bytes = picture.bytesPerPixel;
    std::vector<std::uint8_t> texels(std::size_t(bytes) * textureWidth * textureHeight, 0);
    for (int r = 0; r < tileHeight; ++r) {
        const std::uint8_t* from = picture.getRow(tile.y0 + r) + tile.x0 * bytes;
        std::memcpy(&texels[std::size_t(r) * bytes * textureWidth], from, std::size_t(bytes) * tileWidth);
    }
    // The holder came from createTexture with name 0; its name is generated here, once the pixels
    // are at hand.
    auto* texture = static_cast<TGlTexture*>(pages_.getPage(tile.page).texture);
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of 3-byte texels two wide are 6 bytes long, so they are not aligned to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture without alpha is drawn opaque, because the white vertex colour supplies an alpha
    // of 1.
    const GLenum format = bytes == 4 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), textureWidth, textureHeight, 0, format, GL_UNSIGNED_BYTE,
                 texels.data());
}

bool TGraphicsGL::drawSprite(TPictureHandle handle, int, int, bool, const TRect& source,
                             const TRect& destination) {
    const auto* sprite = static_cast<const TTiledImage*>(handle);
    // Nothing to draw counts as success. Source edges are inclusive, so equal left and right still
    // mean one column.
    if (!sprite || source.right < source.left || source.bottom < source.top) return true;
    for (const TTextureTile& tile : sprite->tiles) {
        // Pages freed by cleanup leave nothing to draw.
        if (tile.page >= 0 && tile.page < pages_.getPageCount()) drawTile(tile, source, destination);
    }
    return true;
}

// Draws the part of a tile inside the source rectangle at its place in the destination.
void TGraphicsGL::drawTile(const TTextureTile& tile, const TRect& source, const TRect& destination) {
    // The overlap in picture pixels, with exclusive right and bottom ends. A tile from 256 to 512
    // and a source from 200 to 299 give 256 to 300.
    const int left = std::max(tile.x0, source.left), right = std::min(tile.x1, source.right + 1);
    const int top = std::max(tile.y0, source.top), bottom = std::min(tile.y1, source.bottom + 1);
    if (left >= right || top >= bottom) return;
    const float scaleX =
        float(destination.right - destination.left + 1) / float(source.right - source.left + 1);
    const float scaleY =
        float(destination.bottom - destination.top + 1) / float(source.bottom - source.top + 1);
    // Edges are scaled from the source's origin, not the tile's, so neighbouring tiles compute the
    // same shared edge and leave no gap. With source.left 200 and a scale of 2, the edge at 256
    // falls 112 pixels into the destination for both.
    const float x0 = destination.left + (left - source.left) * scaleX;
    const float x1 = destination.left + (right - source.left) * scaleX;
    const float y0 = destination.top + (top - source.top) * scaleY;
    const float y1 = destination.top + (bottom - source.top) * scaleY;
    const TTexturePage& page = pages_.getPage(tile.page);
    int textureWidth = 0, textureHeight = 0;
    nextPowerOfTwo(int(page.width), int(page.height), textureWidth, textureHeight);
    // Shifts the overlap to the tile's place on its page, then divides by the padded size, not the
    // page's. In a 128-wide texture, an end at texel 100 gives 0.78125.
    const float uL = (left - tile.x0 + tile.u) / textureWidth, uR = (right - tile.x0 + tile.u) / textureWidth;
    const float vT = (top - tile.y0 + tile.v) / textureHeight,
                vB = (bottom - tile.y0 + tile.v) / textureHeight;
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, textureName(page));
    drawQuad({x0, y0, x1, y1}, {uL, vT, uR, vB});
}

// A quad over screen pixels (left, top)-(right, bottom) showing the bound texture's
// coordinates (left, top)-(right, bottom).
void TGraphicsGL::drawQuad(const TQuad& screen, const TQuad& texture) {
    // The screen matrix subtracts 1 from x and takes y from 1, so dividing by the half sizes spans
    // -1 to 1. In an 800-wide frame, x = 400 becomes 1 and lands at 0, the centre. That matrix
    // must be loaded and the half sizes must not be zero.
    glBegin(GL_QUADS);
    glTexCoord2f(texture.left, texture.top);
    glVertex3f(screen.left / halfWidth_, screen.top / halfHeight_, 0);
    glTexCoord2f(texture.right, texture.top);
    glVertex3f(screen.right / halfWidth_, screen.top / halfHeight_, 0);
    glTexCoord2f(texture.right, texture.bottom);
    glVertex3f(screen.right / halfWidth_, screen.bottom / halfHeight_, 0);
    glTexCoord2f(texture.left, texture.bottom);
    glVertex3f(screen.left / halfWidth_, screen.bottom / halfHeight_, 0);
    glEnd();
}

// Takes ownership back from the handle, which must not be used again.
void TGraphicsGL::destroySprite(TPictureHandle handle) {
    pages_.freeImage(std::unique_ptr<TTiledImage>(static_cast<TTiledImage*>(handle)));
}

bool TGraphicsGL::drawParticleSystem(TParticleSystem& system, int flag) {
    // setCamera only stores its values. Without forgetting the loaded set, select could find the
    // particle camera in force and keep the matrices of an earlier system.
    transform_.forget();
    transform_.setCamera(system.cameraX, system.cameraY, system.cameraZ, system.zoom);
    for (int i = 0; i < system.getEmitterCount(); ++i) {
        // A sprite that another renderer made a picture for has no texture here.
        const TSprite& texture = system.getTexture(i);
        const TTextureHandle handle = texture.getOwner() == this ? texture.getHandle() : nullptr;
        // The first emitter that fails ends the loop; those before it have been drawn.
        if (!drawParticles(system.getEmitter(i), handle, flag)) return false;
    }
    return true;
}

bool TGraphicsGL::drawParticles(TParticleEmitter& emitter, TTextureHandle texture, int) {
    return particles_.draw(emitter, texture);
}

// Makes an empty holder and ignores the size, since uploadTile works out the texture's sides
// itself.
bool TGraphicsGL::createTexture(int, int, TTextureHandle& texture) {
    texture = new TGlTexture;
    return true;
}

void TGraphicsGL::releaseTexture(TTextureHandle& texture) {
    if (!texture) return;
    auto* holder = static_cast<TGlTexture*>(texture);
    // OpenGL ignores the name 0, so a holder that never received a texture can be released too.
    glDeleteTextures(1, &holder->name);
    delete holder;
    texture = nullptr;
}

// Copies the back buffer at the size shown in the window, then resamples it to the game's frame
// size. It has to run after drawing and before endScene swaps the buffer away.
void TGraphicsGL::makeSnapshot() {
    const int width = int(width_), height = int(height_);
    const TFrameFit shown = frameViewport();
    std::vector<std::uint8_t> drawn(std::size_t(std::max(shown.width, 0)) * std::max(shown.height, 0) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(shown.x, shown.y, shown.width, shown.height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    // The old snapshot goes first, so if no buffer can be made below, none is left.
    freeSnapshot();
    setLoaderFormat(true, false);
    std::unique_ptr<TPixelBuffer> buffer =
        TGraphicsContext::get().getPictureLoader().createScreenPictureBuffer(width, height);
    if (!buffer) return;
    snapshot_ = std::move(*buffer);
    // sampleFrame writes its rows without padding, so the stride must be exactly that: 3200 bytes
    // for a width of 800, whatever row length the buffer came with.
    snapshot_.stride = 4 * width;
    sampleFrame(drawn, shown.width, shown.height, snapshot_.pixels(), width, height);
}

void TGraphicsGL::snapshotToPicture(TSprite& sprite) {
    // glReadPixels delivers the bottom row first, and sampleFrame keeps that order, so the picture
    // has to be told.
    snapshot_.bottomUp = true;
    sprite.fromSnapshot(snapshot_);
}

void TGraphicsGL::freeSnapshot() {
    snapshot_.freePixels();
}
