#pragma once

#include <cstdint>
#include <memory>

#include "base/Rect.h"
#include "graphics/Colour.h"
#include "graphics/PixelBuffer.h"

class TGraphicsPictureLoader;
class TParticleEmitter;
class TParticleSystem;
class TPictureCache;
class TSprite;
class TSpriteDef;
class TWindowFrame;
struct TBitmapHeader;
class TD3DDevice;

// A picture made by a renderer from a pixel buffer; its meaning belongs to that renderer.
using TPictureHandle = void*;
// A texture made by a renderer (a texture page); its meaning belongs to that renderer.
using TTextureHandle = void*;

// The renderer through which everything in the game draws. Exactly one renderer is current
// (setCurrent); all drawing, picture creation and snapshots go through it. Every renderer also
// holds a picture cache of whole decoded picture files, and the first renderer ever made creates
// the shared picture loader, which is made current while a picture file is decoded so that the
// decode yields plain pixel buffers. Rectangles are inclusive; sizes and positions in pixels.
class TGraphics {
public:
    TGraphics();
    virtual ~TGraphics();
    TGraphics(const TGraphics&) = delete;
    TGraphics& operator=(const TGraphics&) = delete;

    // True only for the picture loader.
    virtual bool isPictureLoader() const { return false; }
    // Gives alpha 0 to every pixel of a 4-byte picture whose colour equals key; others keep theirs.
    virtual void applyColorKey(TPixelBuffer& picture, TColour key);
    virtual bool isOperational() = 0;
    // Shows the finished frame in the window.
    virtual bool present(TWindowFrame* window) = 0;
    // Draws the source part of a video frame's bits into the destination rectangle.
    virtual bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                                const std::uint8_t* bits) = 0;
    virtual bool openVideo(int width, int height) = 0;
    virtual bool closeVideo() = 0;
    // Sets the renderer up for a client area of width x height; viewport may be null.
    virtual bool initialize(int width, int height, bool fullScreen, TWindowFrame* focusWindow,
                            TWindowFrame* deviceWindow, const TRect* viewport) = 0;
    virtual bool setViewport(const TRect& rect) = 0;
    virtual bool resize(int width, int height) = 0;
    // The Direct3D device of the Direct3D back end (borrowed); null for every other renderer.
    virtual TD3DDevice* getDevice() { return nullptr; }
    // Frees the device resources before shutdown.
    virtual bool cleanup() = 0;
    // Fills the render target with a colour value.
    virtual void clear(TColour colour) = 0;
    virtual bool beginScene() = 0;
    virtual bool endScene(TWindowFrame* window) = 0;
    // Notes that the window moved.
    virtual void updateScreenRect() = 0;
    // A record owned by the renderer, overwritten by the next call: the size of the description's
    // cutting rectangle, with newly allocated rows for the caller to fill and hand to createSprite
    // (or free). Null when no buffer can be made.
    virtual TPixelBuffer* createPictureBuffer(const TSpriteDef& description, bool withAlpha) = 0;
    // Makes a picture handle from a filled record. A renderer that keeps the rows sets
    // picture.pixels to null; the caller frees them otherwise.
    virtual bool createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool ownTexture,
                              bool alphaChannel) = 0;
    virtual bool drawParticleSystem(TParticleSystem& system, int flag);
    virtual bool drawParticles(TParticleEmitter& emitter, TTextureHandle texture, int flag);
    // Draws the source part of a picture of width x height into the destination rectangle.
    virtual bool drawSprite(TPictureHandle handle, int width, int height, bool transparentPixel,
                            const TRect& source, const TRect& destination) = 0;
    // Frees a handle made by createSprite.
    virtual void destroySprite(TPictureHandle handle) = 0;
    virtual bool reservedQuery() = 0;
    // Makes a texture of width x height; false when none can be made.
    virtual bool createTexture(int width, int height, TTextureHandle& texture);
    // Frees a texture made by createTexture (nothing for null) and sets it to null.
    virtual void releaseTexture(TTextureHandle& texture);
    virtual bool fadeIn(double milliseconds) = 0;
    // Keeps a copy of the current frame.
    virtual void makeSnapshot() = 0;
    // Turns the kept frame into a plain picture in the sprite.
    virtual void snapshotToPicture(TSprite& sprite) = 0;
    virtual void freeSnapshot() = 0;

    // The current renderer (borrowed); null before the first setCurrent.
    static TGraphics* getCurrent();
    // Makes renderer current and answers it.
    static TGraphics* setCurrent(TGraphics* renderer);
    // Makes the shared picture loader current unless the current renderer is a picture loader;
    // answers the renderer that was current before in every case.
    static TGraphics* switchToPictureLoader();
    // The shared picture loader, null until the first renderer is made.
    static TGraphicsPictureLoader* getPictureLoader();

    // The whole decoded picture file of the description's path and transparency, decoded on
    // first use. Owned by the cache and possibly deleted by a later call; null when it cannot
    // be loaded.
    TSprite* getCachedPicture(const TSpriteDef& description);
    // Makes room before a picture enters the cache (see TPictureCache::trim); true when it did.
    bool trimPictureCache();
    // The shared picture loader's output format, when this renderer created it.
    void setLoaderFormat(bool redFirst, bool bottomUp);
    // createPictureBuffer for a cutting rectangle (0, 0, width - 1, height - 1), with alpha.
    TPixelBuffer* createScreenPictureBuffer(int width, int height);

    // Row y (0 = top) of the picture; null without pixels or outside the picture.
    static std::uint8_t* getRow(const TPixelBuffer& picture, int y);
    // The colour value of pixel (x, y); 0 without pixels or outside the picture.
    static TColour readPixel(const TPixelBuffer& picture, int x, int y);
    // readPixel at the description's transparent point.
    static TColour readKeyColour(const TPixelBuffer& picture, const TSpriteDef& description);
    // Stores a pixel at p in the picture's format (alpha only in 4-byte pictures) and answers the
    // address just past it; null for a null p.
    static std::uint8_t* writePixel(const TPixelBuffer& picture, std::uint8_t* p, std::uint8_t red,
                                    std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
    // Copies destination width x height pixels from source, starting at source's (left, top) of
    // sourceRect, converting bytes per pixel, channel order and row order. The block is clipped
    // to the source; pixels it does not reach stay as they are.
    static void copyPixels(TPixelBuffer& destination, const TRect& sourceRect, const TPixelBuffer& source);
    // Mirrors the picture horizontally.
    static void mirrorPixels(TPixelBuffer& picture);

    // The window rectangle whose client area is width x height (window-system form).
    static TRect getWindowRectForClient(const TWindowFrame& window, int width, int height);
    // Sizes the window so that its client area is width x height.
    static void fitWindowToClient(TWindowFrame& window, int width, int height);

protected:
    // The base of the picture loader itself: creates no further picture loader.
    struct TLoaderBase {};
    explicit TGraphics(TLoaderBase);

private:
    std::unique_ptr<TPictureCache> pictureCache_;
    std::unique_ptr<TGraphicsPictureLoader> ownedPictureLoader_;
};

inline std::uint8_t* TGraphics::getRow(const TPixelBuffer& picture, int y) {
    if (!picture.pixels || y < 0 || y >= picture.height) return nullptr;
    const int r = picture.bottomUp ? picture.height - 1 - y : y;
    return picture.pixels + std::int64_t(r) * picture.stride;
}

inline std::uint8_t* TGraphics::writePixel(const TPixelBuffer& picture, std::uint8_t* p, std::uint8_t red,
                                           std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    if (!p) return nullptr;
    storePixelRgb(p, picture.redFirst, red, green, blue);
    if (picture.bytesPerPixel == 4) p[3] = alpha;
    return p + picture.bytesPerPixel;
}
