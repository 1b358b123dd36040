#pragma once

#include <cstdint>
#include <memory>

#include "base/Rect.h"
#include "graphics/Colour.h"
#include "graphics/PixelBuffer.h"

class TD3DDevice;
class TParticleEmitter;
class TParticleSystem;
class TPictureCache;
class TSprite;
class TSpriteDef;
class TWindowFrame;
struct TBitmapHeader;

// A picture made by a renderer from a pixel buffer; its meaning belongs to that renderer, and
// the sprite that asked for it holds it until it hands it back to destroySprite.
using TPictureHandle = void*;
// A texture made by a renderer (a texture page); its meaning belongs to that renderer.
using TTextureHandle = void*;

// The renderer through which everything in the game draws: one abstract class that every back
// end implements. Which renderer is current, and the picture loader that decodes picture files,
// belong to TGraphicsContext. Every renderer holds a picture cache of whole decoded picture
// files. Units: pixels for sizes and positions, inclusive rectangles (TRect) unless a line says
// otherwise, milliseconds for times, colour values as in graphics/Colour.h. Operations with a
// base body say so; a renderer fails by answering false (or null) and logging one line.
class TGraphics {
public:
    TGraphics();
    // Deletes the cached pictures; a back end frees its device in cleanup before this.
    virtual ~TGraphics();
    TGraphics(const TGraphics&) = delete;
    TGraphics& operator=(const TGraphics&) = delete;

    // --- What the renderer is ---
    // True only for the picture loader (base: false).
    virtual bool isPictureLoader() const { return false; }
    // Whether the renderer can draw; true in every back end (nothing asks).
    virtual bool isOperational() = 0;
    // The Direct3D device of the Direct3D back end (borrowed by the movie presenter); base: null.
    virtual TD3DDevice* getDevice() { return nullptr; }
    // A query without a meaning of its own: it holds its place in the interface's order, every
    // renderer answers false, and nothing asks it.
    virtual bool reservedQuery() = 0;

    // --- Device lifetime ---
    // Sets the device up for a client area of width x height in the device window; viewport
    // (borrowed, may be null) limits drawing to a part of it. False when no device is made.
    virtual bool initialize(int width, int height, bool fullScreen, TWindowFrame* focusWindow,
                            TWindowFrame* deviceWindow, const TRect* viewport) = 0;
    // Limits drawing to rect of the render target; false when the renderer cannot.
    virtual bool setViewport(const TRect& rect) = 0;
    // Follows a new client size of width x height (WM_SIZE); false when the device is lost.
    virtual bool resize(int width, int height) = 0;
    // Notes that the window moved on the screen (WM_MOVE).
    virtual void updateScreenRect() = 0;
    // Frees every device resource (textures, pages, snapshot) before shutdown; true when done.
    virtual bool cleanup() = 0;

    // --- Frames ---
    // Fills the render target with a colour value.
    virtual void clear(TColour colour) = 0;
    // Starts drawing a frame; false when the device cannot draw now.
    virtual bool beginScene() = 0;
    // Ends the frame and shows it in window (borrowed); false when it cannot be shown.
    virtual bool endScene(TWindowFrame* window) = 0;
    // Shows the finished frame in window (borrowed); true in every back end but DirectDraw.
    virtual bool present(TWindowFrame* window) = 0;
    // Fades the next frame in over a time in milliseconds; false when the device fails.
    virtual bool fadeIn(double milliseconds) = 0;

    // --- Pictures ---
    // A new buffer, owned by the caller, the size of the description's cutting rectangle, in
    // this renderer's picture format, with rows for the caller to fill and hand to createSprite
    // (or drop); 4 bytes per pixel or, where the renderer allows, 3 without withAlpha. Null,
    // with a log line, when no buffer can be made.
    virtual std::unique_ptr<TPixelBuffer> createPictureBuffer(const TSpriteDef& description,
                                                              bool withAlpha) = 0;
    // Makes a picture handle from a filled buffer. The renderer may take the buffer's rows (it
    // then owns them); the caller drops whatever is left. ownTexture: a texture of the
    // picture's own size (particle textures); alphaChannel: blend by the alpha channel. False,
    // handle untouched, when no picture can be made.
    virtual bool createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool ownTexture,
                              bool alphaChannel) = 0;
    // Draws the source part of a picture of width x height into the destination rectangle of
    // the render target; transparentPixel: the picture has a colour key. False when it fails.
    virtual bool drawSprite(TPictureHandle handle, int width, int height, bool transparentPixel,
                            const TRect& source, const TRect& destination) = 0;
    // Frees a handle that this renderer's createSprite made.
    virtual void destroySprite(TPictureHandle handle) = 0;
    // Gives alpha 0 to every pixel of a 4-byte picture whose colour equals key while a picture
    // is decoded. Base: TPixelBuffer::applyColorKey; back ends that key in createSprite do nothing.
    virtual void applyColorKey(TPixelBuffer& picture, TColour key);

    // --- Texture pages ---
    // Makes a texture of width x height pixels into texture; false when none can be made (base).
    virtual bool createTexture(int width, int height, TTextureHandle& texture);
    // Frees a texture made by createTexture (nothing for null) and sets it to null (base: nothing).
    virtual void releaseTexture(TTextureHandle& texture);

    // --- Particles ---
    // Draws a particle system (flag 0 from every caller); base: false.
    virtual bool drawParticleSystem(TParticleSystem& system, int flag);
    // Draws one emitter's particles with a texture made by createSprite; base: false.
    virtual bool drawParticles(TParticleEmitter& emitter, TTextureHandle texture, int flag);

    // --- Video ---
    // Draws the source part of a video frame's bits (described by header) into the destination.
    virtual bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                                const std::uint8_t* bits) = 0;
    // Prepares for video frames of width x height; false when it cannot.
    virtual bool openVideo(int width, int height) = 0;
    // Ends the video frames; false when it fails.
    virtual bool closeVideo() = 0;

    // --- Snapshots ---
    // Keeps a copy of the current frame, made through the picture loader (replacing the last).
    virtual void makeSnapshot() = 0;
    // Turns the kept frame into a plain picture in the sprite (TSprite::fromSnapshot).
    virtual void snapshotToPicture(TSprite& sprite) = 0;
    // Drops the kept frame.
    virtual void freeSnapshot() = 0;

    // --- Shared by every renderer (not virtual) ---
    // The whole decoded picture file of the description's path and transparency, decoded on
    // first use. Owned by the cache and possibly deleted by a later call; null when it cannot
    // be loaded.
    TSprite* getCachedPicture(const TSpriteDef& description);
    // Makes room before a picture enters the cache (see TPictureCache::trim); true when it did.
    bool trimPictureCache();
    // The format (channel order, row order) in which the picture loader makes this renderer's
    // pictures: set on the loader now and for every decode of this renderer's picture cache.
    void setLoaderFormat(bool redFirst, bool bottomUp);
    // createPictureBuffer for a cutting rectangle (0, 0, width - 1, height - 1), with alpha.
    std::unique_ptr<TPixelBuffer> createScreenPictureBuffer(int width, int height);

private:
    std::unique_ptr<TPictureCache> pictureCache_;
};
