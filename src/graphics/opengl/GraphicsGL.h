#pragma once

#include "graphics/Graphics.h"
#include "graphics/TexturePages.h"
#include "graphics/opengl/GlParticleDrawer.h"
#include "graphics/opengl/GlTransform.h"
#include "platform/gl/GlExtensions.h"
#include "platform/gl/GlProvider.h"
#include "platform/window/FrameFit.h"

class TMessageBox;

// The sides of a texture that holds a width x height picture: each starts at 2 and doubles
// while it is smaller than its input (so 1 and 2 give 2, 3 gives 4, 257 gives 512), up to 2^30.
void nextPowerOfTwo(int width, int height, int& textureWidth, int& textureHeight);

// The renderer on OpenGL 1.1 (renderer mode 2). Every tile of a picture is a texture of its
// own, with power-of-two sides and the picture at the top left; sprites are textured quads in
// screen pixels, blended by their alpha. The context comes from a provider for the device
// window; it is current on the thread that initialised the renderer, and every call runs there.
class TGraphicsGL final : public TGraphics {
public:
    // provider and messageBox are borrowed and must outlive the renderer.
    TGraphicsGL(TGlProvider& provider, TMessageBox& messageBox);
    // Runs cleanup when it was not run.
    ~TGraphicsGL() override;

    bool isOperational() override { return true; }
    bool present(TWindowFrame*) override { return true; }
    // Uploads the source part of a 24-bit frame (blue, green, red; bottom row first unless the
    // height is negative) as a texture, draws it over the destination (both inclusive, in
    // screen pixels) and shows it; false, with a log line, for a frame it cannot read.
    bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                        const std::uint8_t* bits) override;
    // Makes the texture the frames are uploaded to.
    bool openVideo(int width, int height) override;
    bool closeVideo() override;
    // Makes the context for the device window (the other windows and the viewport are not
    // used); false, with a message box or a log line, when there is none. In full screen an SDL
    // device window covers its display, showing the width x height frame fitted in it.
    bool initialize(int width, int height, bool fullScreen, TWindowFrame* focusWindow,
                    TWindowFrame* deviceWindow, const TRect* viewport) override;
    bool setViewport(const TRect& rect) override;
    // Maps screen pixels of a width x height area onto the window: onto the rectangle where an
    // SDL device window shows its frame (scaled to fit in full screen), else onto the whole
    // drawable the window had when the context was made.
    bool resize(int width, int height) override;
    bool cleanup() override;
    // Nothing: beginScene clears.
    void clear(TColour) override {}
    // Clears the whole drawable (so the bars beside a fitted frame are black) and draws into
    // the frame's rectangle as the window now has it.
    bool beginScene() override;
    // Swaps the device window's buffers (the argument is not used).
    bool endScene(TWindowFrame* window) override;
    void updateScreenRect() override {}
    // Red-first, top-down rows of a power-of-two stride: 4 bytes per pixel with alpha or a colour
    // key, else 3.
    std::unique_ptr<TPixelBuffer> createPictureBuffer(const TSpriteDef& description, bool withAlpha) override;
    // Uploads every tile of a red-first picture; the rows stay the caller's.
    bool createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool ownTexture,
                      bool alphaChannel) override;
    bool drawSprite(TPictureHandle handle, int width, int height, bool transparentPixel, const TRect& source,
                    const TRect& destination) override;
    void destroySprite(TPictureHandle handle) override;
    // Each emitter in order under the system's camera, with the texture sprite of its own;
    // false as soon as one cannot be drawn.
    bool drawParticleSystem(TParticleSystem& system, int flag) override;
    // texture: a handle of this renderer or null; the flag is not used.
    bool drawParticles(TParticleEmitter& emitter, TTextureHandle texture, int flag) override;
    bool reservedQuery() override { return false; }
    // A holder for one texture name, filled by createSprite; the size is not used.
    bool createTexture(int width, int height, TTextureHandle& texture) override;
    void releaseTexture(TTextureHandle& texture) override;
    // No fade: true at once.
    bool fadeIn(double) override { return true; }
    // Reads the back buffer, which still holds the frame last shown, from the rectangle the
    // frame was drawn into, at the game's size.
    void makeSnapshot() override;
    void snapshotToPicture(TSprite& sprite) override;
    void freeSnapshot() override;

    // The extensions found by initialise.
    const TGlExtensions& getExtensions() const { return extensions_; }
    const TTexturePages& getTexturePages() const { return pages_; }

private:
    bool setPixelFormat(TGlSurface surface);
    bool makeContext();
    void setFixedState();
    void uploadTile(const TTextureTile& tile, const TPixelBuffer& picture);
    void drawTile(const TTextureTile& tile, const TRect& source, const TRect& destination);
    struct TQuad {
        float left, top, right, bottom;
    };
    void drawQuad(const TQuad& screen, const TQuad& texture);
    void fitViewport();
    // Where the frame is drawn in the drawable, in OpenGL's rows from the bottom.
    TFrameFit frameViewport() const;

    TGlProvider& provider_;
    TMessageBox& messageBox_;
    TTexturePages pages_;
    TGlExtensions extensions_;
    TGlTransform transform_;
    TGlParticleDrawer particles_;
    TPixelBuffer snapshot_;
    float width_ = 0;
    float height_ = 0;
    float halfWidth_ = 0;
    float halfHeight_ = 0;
    TWindowFrame* deviceWindow_ = nullptr;
    TGlSurface surface_ = nullptr;
    TGlContext context_ = nullptr;
    unsigned videoTexture_ = 0;
};
