#pragma once

#include <memory>

#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/TexturePages.h"
#include "graphics/d3d9/RenderStateBlock.h"
#include "platform/d3d9/D3DTypes.h"

class TD3D;
class TD3DIndexBuffer;
class TD3DPlatform;
class TD3DSurface;
class TD3DTexture;
class TD3DVertexBuffer;
class TSleeper;

// A picture of this back end: its size, whether it blends by alpha, and its tiles on the
// texture pages.
struct TD3DSpriteHandle : TTiledImage {
    int width = 0;
    int height = 0;
    bool alpha = false;
};

// The renderer on a Direct3D 9 device (our software device on the given platform): pictures on
// shared managed textures, sprites as pre-transformed textured quads, states in blocks applied
// only on change, particles through dynamic buffers, a lost device reset on a later frame.
// Every failed device call is logged with its text and result.
class TGraphicsD3D : public TGraphics {
public:
    // Capacities of the dynamic buffers, in vertices or indices.
    static constexpr int kPointVertices = 24832;
    static constexpr int kQuadVertices = 37248;
    static constexpr int kBlendedQuadVertices = 24832;
    static constexpr int kQuadIndices = 24576;
    static constexpr int kLineVertices = 24832;

    // platform and sleeper are borrowed and must outlive the renderer.
    TGraphicsD3D(TD3DPlatform& platform, TSleeper& sleeper);
    ~TGraphicsD3D() override;

    bool isOperational() override { return true; }
    TD3DDevice* getDevice() override { return device_; }
    bool reservedQuery() override { return false; }

    bool initialize(int width, int height, bool fullScreen, TWindowFrame* focusWindow, TWindowFrame* deviceWindow,
                    const TRect* viewport) override;
    bool setViewport(const TRect& rect) override;
    bool resize(int width, int height) override;
    void updateScreenRect() override;
    bool cleanup() override;

    void clear(TColour colour) override;
    bool beginScene() override;
    bool endScene(TWindowFrame* window) override;
    bool present(TWindowFrame*) override { return true; }
    bool fadeIn(double milliseconds) override;

    std::unique_ptr<TPixelBuffer> createPictureBuffer(const TSpriteDef& description, bool withAlpha) override;
    bool createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool ownTexture, bool alphaChannel) override;
    bool drawSprite(TPictureHandle handle, int width, int height, bool transparentPixel, const TRect& source,
                    const TRect& destination) override;
    void destroySprite(TPictureHandle handle) override;
    void applyColorKey(TPixelBuffer&, TColour) override {}

    bool createTexture(int width, int height, TTextureHandle& texture) override;
    void releaseTexture(TTextureHandle& texture) override;

    bool drawParticleSystem(TParticleSystem& system, int flag) override;
    bool drawParticles(TParticleEmitter& emitter, TTextureHandle texture, int flag) override;

    // Draws the source part of a 24-bit frame (blue, green, red; bottom row first unless the
    // height is negative) over the destination (both inclusive) in the back buffer and presents
    // it; false without a device, and with a log line for a frame it cannot read.
    bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                        const std::uint8_t* bits) override;
    bool openVideo(int width, int height) override;
    bool closeVideo() override;

    void makeSnapshot() override;
    void snapshotToPicture(TSprite& sprite) override;
    void freeSnapshot() override;

    // True when the device can draw; resets a lost device when it can be reset.
    bool checkDevice();
    // 1: identity (sprites); 2: the particle camera at (x, y, z) with a zoom.
    void setTransformMode(int mode, float cameraX = 0, float cameraY = 0, float cameraZ = 0, float zoom = 1);
    void applyStateBlock(const TRenderStateBlock& block);
    void setTexture(TD3DTexture* texture, int stage);

    // For tests: the state of the back end.
    bool isDeviceLost() const { return lost_; }
    TD3DFormat getBackBufferFormat() const { return format_; }
    int getBitsPerPixel() const { return bitsPerPixel_; }
    const TTexturePages& getPages() const { return pages_; }
    TD3DVertexBuffer* getQuadsBuffer() const { return quads_; }
    TD3DVertexBuffer* getBlendedQuadsBuffer() const { return blendedQuads_; }
    TD3DVertexBuffer* getPointsBuffer() const { return points_; }
    TD3DVertexBuffer* getLinesBuffer() const { return lines_; }
    TD3DIndexBuffer* getQuadIndexBuffer() const { return quadIndices_; }
    const TRenderStateBlock& getParticleBlock() const { return particleBlock_; }
    const TRect& getScreenRect() const { return screenRect_; }

private:
    struct TParticleTarget;

    bool failInitialize();
    bool createDirect3D();
    bool choosePresentParameters(TD3DPresentParameters& parameters, TWindowFrame* deviceWindow, const TRect* viewport,
                                 int width, int height);
    bool chooseFullScreenFormat(TD3DFormat& format);
    bool createDevice(TWindowFrame* focusWindow, TD3DPresentParameters& parameters);
    bool resetDevice(TD3DPresentParameters& parameters);
    bool createUnmanagedResources();
    bool createBuffers();
    void releaseBuffers();
    void setDefaultBlocks();

    void drawSpriteTile(const TTextureTile& tile, const TRect& source, const TRect& destination);
    void copyTile(const TTextureTile& tile, const TPixelBuffer& picture, bool keyed);

    TParticleTarget particleTarget(int type);
    bool drawParticleChunk(TParticleEmitter& emitter, const TD3DSpriteHandle* handle, int first, int count);
    void fillParticleVertices(TParticleEmitter& emitter, int first, int count, std::uint8_t* vertices,
                              std::uint16_t* indices);
    bool drawParticleVertices(int type, int start, int count, int vertexCount, int indexStart);
    bool chooseParticleStates(TParticleEmitter& emitter, const TD3DSpriteHandle* handle);

    bool gammaFade(double milliseconds);
    void softwareFade(double milliseconds);
    bool copyBackBuffer(TD3DSurface*& copy, TD3DSurface*& backBuffer);
    void showShifted(TD3DSurface& copy, TD3DSurface& backBuffer, double milliseconds);
    std::uint32_t gammaFlags() const;

    void replaceSnapshot();
    bool readFrontBuffer(TD3DSurface& surface);
    TD3DRect clientOnScreen() const;

    TD3DPlatform& platform_;
    TSleeper& sleeper_;
    TD3DFormat format_ = TD3DFormat::Unknown;
    std::uint32_t createFlags_ = 0;
    int transformMode_ = 0;
    TPixelBuffer snapshot_;
    TD3DTexture* stageTextures_[2] = {};
    const TRenderStateBlock* lastBlock_ = nullptr;
    std::unique_ptr<TD3D> direct3D_;
    TD3DDevice* device_ = nullptr;
    TD3DVertexBuffer* spriteQuad_ = nullptr;
    TD3DVertexBuffer* points_ = nullptr;
    TD3DVertexBuffer* quads_ = nullptr;
    TD3DVertexBuffer* blendedQuads_ = nullptr;
    TD3DIndexBuffer* quadIndices_ = nullptr;
    TD3DVertexBuffer* lines_ = nullptr;
    TD3DSurface* renderTarget_ = nullptr;
    int pointsPosition_ = 0;
    int quadsPosition_ = 0;
    int indexPosition_ = 0;
    int linesPosition_ = 0;
    TD3DCaps caps_;
    TWindowFrame* deviceWindow_ = nullptr;
    bool windowed_ = true;
    int bitsPerPixel_ = 0;
    int width_ = 0;
    int height_ = 0;
    TRect screenRect_;
    bool hasViewport_ = false;
    TRect viewport_;
    bool firstInit_ = true;
    bool sceneOpen_ = false;
    bool lost_ = false;
    bool presentSuppressed_ = false;
    bool videoOpen_ = false;
    int videoWidth_ = 0;
    int videoHeight_ = 0;
    TRenderStateBlock spriteBlock_;
    TRenderStateBlock particleBlock_;
    TTexturePages pages_;
};
