#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d9/D3DBuffer.h"
#include "platform/d3d9/D3DFaults.h"
#include "platform/d3d9/D3DSurface.h"
#include "platform/d3d9/D3DTexture.h"
#include "platform/d3d9/D3DTypes.h"
#include "platform/d3d9/RasterState.h"

class TD3D;
class TD3DPlatform;
struct TRasterVertex;

// Counts of calls, so that tests see what reached the device.
struct TD3DDeviceCounters {
    int setTexture = 0;
    int setRenderState = 0;
    int draws = 0;
    int presents = 0;
    int resets = 0;
};

// The software Direct3D 9 device: one swap chain whose back buffer is the render target, the
// states, resources and draws our renderer and movie presenter use, with Direct3D 9's rules
// (scenes do not nest, draws only inside a scene, Reset only when no DEFAULT-pool resource is
// held). Frames go to the platform's present target. Reference counted: the Direct3D object
// that made it holds it until the count reaches 0. Unsupported requests answer INVALIDCALL.
class TD3DDevice {
public:
    TD3DDevice(TD3D& direct3D, TD3DPlatform& platform, const TD3DCreationParameters& creation,
               const TD3DPresentParameters& parameters);
    ~TD3DDevice();
    TD3DDevice(const TD3DDevice&) = delete;
    TD3DDevice& operator=(const TD3DDevice&) = delete;

    int addRef() { return ++references_; }
    // Drops a reference; at 0 the Direct3D object destroys the device.
    int release();

    // --- Frame and device state ---
    // OK, DEVICELOST while lost, DEVICENOTRESET when a Reset would now succeed.
    TD3DResult testCooperativeLevel();
    TD3DResult reset(TD3DPresentParameters& parameters);
    TD3DResult beginScene();
    TD3DResult endScene();
    // Shows the back buffer (gamma applied) and keeps it as the front buffer.
    TD3DResult present();
    // Fills the target (rect null: all of it; else the rectangle) with an 0xAARRGGBB colour.
    TD3DResult clear(const TD3DRect* rect, std::uint32_t flags, std::uint32_t colour, float z, std::uint32_t stencil);
    TD3DResult setViewport(const TD3DViewport& viewport);
    TD3DResult getViewport(TD3DViewport& viewport) const;

    // --- States ---
    TD3DResult setRenderState(TD3DRenderState state, std::uint32_t value);
    std::uint32_t getRenderState(TD3DRenderState state) const { return renderStates_[int(state)]; }
    TD3DResult setSamplerState(int sampler, TD3DSamplerState type, std::uint32_t value);
    std::uint32_t getSamplerState(int sampler, TD3DSamplerState type) const;
    TD3DResult setTextureStageState(int stage, TD3DStageState type, std::uint32_t value);
    std::uint32_t getTextureStageState(int stage, TD3DStageState type) const;
    TD3DResult setTexture(int stage, TD3DTexture* texture);
    TD3DTexture* getTexture(int stage) const;
    TD3DResult setTransform(TD3DTransform type, const TD3DMatrix& matrix);
    const TD3DMatrix& getTransform(TD3DTransform type) const { return transforms_[int(type)]; }
    TD3DResult setMaterial(const TD3DMaterial& material);
    TD3DResult setFVF(std::uint32_t fvf);
    std::uint32_t getFVF() const { return fvf_; }

    // --- Drawing ---
    TD3DResult drawPrimitiveUP(TD3DPrimitive type, int count, const void* vertices, int stride);
    TD3DResult setStreamSource(int stream, TD3DVertexBuffer* buffer, int offset, int stride);
    TD3DResult setIndices(TD3DIndexBuffer* buffer);
    TD3DResult drawPrimitive(TD3DPrimitive type, int startVertex, int count);
    TD3DResult drawIndexedPrimitive(TD3DPrimitive type, int baseVertex, int minIndex, int vertexCount,
                                    int startIndex, int count);

    // --- Resources (each out pointer holds one reference) ---
    TD3DResult createVertexBuffer(int length, std::uint32_t usage, std::uint32_t fvf, TD3DPool pool,
                                  TD3DVertexBuffer*& buffer);
    TD3DResult createIndexBuffer(int length, std::uint32_t usage, TD3DFormat format, TD3DPool pool,
                                 TD3DIndexBuffer*& buffer);
    TD3DResult createTexture(int width, int height, int levels, std::uint32_t usage, TD3DFormat format,
                             TD3DPool pool, TD3DTexture*& texture);
    TD3DResult createOffscreenPlainSurface(int width, int height, TD3DFormat format, TD3DPool pool,
                                           TD3DSurface*& surface);
    TD3DResult getRenderTarget(int index, TD3DSurface*& surface);
    TD3DResult setRenderTarget(int index, TD3DSurface* surface);
    TD3DResult getBackBuffer(int swapChain, int index, TD3DSurface*& surface);
    // Copies the desktop as shown (windowed: the client area at its place, black around it)
    // into an A8R8G8B8 surface of the desktop's size (full screen: of the back buffer's).
    TD3DResult getFrontBufferData(int swapChain, TD3DSurface* surface);
    // Copies a rectangle between DEFAULT-pool surfaces, stretched with the nearest pixel.
    TD3DResult stretchRect(TD3DSurface* source, const TD3DRect* sourceRect, TD3DSurface* dest,
                           const TD3DRect* destRect, TD3DFilter filter);

    // --- Display and gamma ---
    TD3DResult getDisplayMode(int swapChain, TD3DDisplayMode& mode) const;
    TD3DResult getPresentParameters(int swapChain, TD3DPresentParameters& parameters) const;
    TD3DResult getCreationParameters(TD3DCreationParameters& parameters) const;
    TD3DResult getDirect3D(TD3D*& direct3D);
    void getGammaRamp(int swapChain, TD3DGammaRamp& ramp) const;
    void setGammaRamp(int swapChain, std::uint32_t flags, const TD3DGammaRamp& ramp);

    // --- For the platform and tests ---
    // Marks the device lost: Present answers DEVICELOST until a Reset succeeds.
    void loseDevice();
    bool isLost() const { return lost_; }
    const TD3DDeviceCounters& getCounters() const { return counters_; }
    TD3DVertexBuffer* getStreamSource() const { return stream_; }
    TD3DIndexBuffer* getIndices() const { return indices_; }
    const TPixelSurface& getFrontBuffer() const { return front_; }
    TD3DFaults& faults();
    // Called by a resource whose count reached 0.
    void destroyResource(TD3DResource* resource);

private:
    template <typename T, typename... Args>
    T* makeResource(Args&&... args);
    TD3DResult makeBackBuffer();
    bool holdsDefaultResources() const;
    void setDefaultStates();
    TRasterState rasterState() const;
    TD3DResult checkDraw(TD3DPrimitive type, int count) const;
    void drawVertices(TD3DPrimitive type, const std::vector<TRasterVertex>& vertices, int count);
    void drawPoints(const std::vector<TRasterVertex>& vertices, const std::vector<float>& sizes, int count);
    bool fetchVertices(const std::uint8_t* data, int stride, int first, int n, std::vector<TRasterVertex>& out,
                       std::vector<float>& sizes) const;
    void showFrame();

    TD3D& direct3D_;
    TD3DPlatform& platform_;
    TD3DCreationParameters creation_;
    TD3DPresentParameters parameters_;
    int references_ = 1;
    bool lost_ = false;
    int lostChecks_ = 0;
    bool inScene_ = false;
    std::vector<std::unique_ptr<TD3DResource>> resources_;
    TD3DSurface* backBuffer_ = nullptr;
    TD3DSurface* renderTarget_ = nullptr;
    TPixelSurface front_;
    TD3DViewport viewport_;
    std::uint32_t renderStates_[int(TD3DRenderState::Count)] = {};
    std::uint32_t samplerStates_[kD3DStageCount][int(TD3DSamplerState::Count)] = {};
    std::uint32_t stageStates_[kD3DStageCount][int(TD3DStageState::Count)] = {};
    TD3DTexture* textures_[kD3DStageCount] = {};
    TD3DMatrix transforms_[3];
    TD3DMaterial material_;
    std::uint32_t fvf_ = 0;
    TD3DVertexBuffer* stream_ = nullptr;
    int streamOffset_ = 0;
    int streamStride_ = 0;
    TD3DIndexBuffer* indices_ = nullptr;
    TD3DGammaRamp gamma_;
    TD3DDeviceCounters counters_;
};
