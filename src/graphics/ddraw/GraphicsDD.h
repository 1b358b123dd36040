#pragma once

#include <memory>

#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

class TDDPlatform;
class TDDSurface;
class TDirectDraw;
struct TDDSurfaceDesc;

// The renderer on DirectDraw 7 (our software surfaces on the given platform): everything is
// drawn into a 32-bit back surface, every picture is an offscreen surface of its own with a
// source colour key, and a frame is shown by a flip (full screen) or a clipped blit into the
// window. No texture pages, no particles, no alpha. Lost surfaces are not restored.
class TGraphicsDD : public TGraphics {
public:
    // platform is borrowed and must outlive the renderer.
    explicit TGraphicsDD(TDDPlatform& platform);
    ~TGraphicsDD() override;

    bool isOperational() override { return true; }
    bool reservedQuery() override { return false; }

    bool initialize(int width, int height, bool fullScreen, TWindowFrame* focusWindow,
                    TWindowFrame* deviceWindow, const TRect* viewport) override;
    bool setViewport(const TRect&) override { return false; }
    bool resize(int width, int height) override;
    void updateScreenRect() override;
    bool cleanup() override;

    void clear(TColour colour) override;
    bool beginScene() override;
    bool endScene(TWindowFrame* window) override;
    bool present(TWindowFrame* window) override { return endScene(window); }
    bool fadeIn(double milliseconds) override;

    std::unique_ptr<TPixelBuffer> createPictureBuffer(const TSpriteDef& description, bool withAlpha) override;
    bool createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool ownTexture,
                      bool alphaChannel) override;
    bool drawSprite(TPictureHandle handle, int width, int height, bool transparentPixel, const TRect& source,
                    const TRect& destination) override;
    void destroySprite(TPictureHandle handle) override;
    void applyColorKey(TPixelBuffer&, TColour) override {}

    bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                        const std::uint8_t* bits) override;
    bool openVideo(int width, int height) override;
    bool closeVideo() override;

    void makeSnapshot() override;
    void snapshotToPicture(TSprite& sprite) override;
    void freeSnapshot() override;

    // For tests: the state of the back end.
    TDDSurface* getPrimary() const { return primary_; }
    TDDSurface* getBack() const { return back_; }
    bool hasPrimaryGamma() const { return primaryGamma_; }
    bool hasWideSurfaces() const { return wideSurfaces_; }
    const TRect& getScreenRect() const { return screenRect_; }

private:
    // A colour value (red in the low byte) as the surfaces' 0x00RRGGBB pixel.
    static std::uint32_t surfaceColour(TColour colour);
    bool initFullScreen();
    bool initWindowed();
    bool failInit(const char* line);
    void releaseSurfaces();
    void readCaps(bool withGamma);
    bool backIs32Bit();
    TDDSurface* createSurface(int width, int height);
    TDDSurface* tryCreateSurface(TDDSurfaceDesc& desc);

    bool softwareFade(double milliseconds);
    bool gammaFade(double milliseconds);
    bool writeVideoRows(const TBitmapHeader& header, const std::uint8_t* bits, TDDSurface& surface, int left,
                        int top);

    TDDPlatform& platform_;
    std::unique_ptr<TDirectDraw> directDraw_;
    TDDSurface* primary_ = nullptr;
    TDDSurface* back_ = nullptr;
    TDDSurface* videoSurface_ = nullptr;
    TWindowFrame* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TRect screenRect_;
    bool windowed_ = true;
    bool primaryGamma_ = false;
    bool wideSurfaces_ = false;
    TPixelBuffer snapshot_;
};
