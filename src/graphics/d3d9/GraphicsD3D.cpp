/*
 * Runs a Direct3D 9 device from creation to release: format choice, default-pool buffers, the
 * cycle of scene and present, and the caches that skip repeated transform, state and texture
 * calls. initialize serves first creation as well as recovery, and firstInit_ and lost_ decide
 * which of its steps run. When present reports a lost device, endScene sets lost_; checkDevice,
 * which opens beginScene and endScene, then calls initialize again once a reset is possible.
 * cleanup sets firstInit_ again, so that the next initialize creates a new device.
 */
#include "graphics/d3d9/GraphicsD3D.h"

#include <cstdlib>

#include "base/Log.h"
#include "graphics/WindowFrame.h"
#include "graphics/d3d9/D3DCheck.h"
#include "graphics/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3D.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DPlatform.h"

namespace {

// In order of preference, the first accepted one wins: 32-bit formats come before 16-bit ones.
constexpr TD3DFormat kFullScreenFormats[] = {TD3DFormat::A8R8G8B8, TD3DFormat::X8R8G8B8, TD3DFormat::R5G6B5,
                                             TD3DFormat::A1R5G5B5, TD3DFormat::X1R5G5B5};

}  // namespace

TGraphicsD3D::TGraphicsD3D(TD3DPlatform& platform, TSleeper& sleeper)
    : platform_(platform), sleeper_(sleeper), pages_(*this) {
    setLoaderFormat(false, false);
}

TGraphicsD3D::~TGraphicsD3D() {
    // Runs while the members still exist, so pages_ can give back its textures before the device
    // goes.
    cleanup();
}

// Returns false in each case, so that initialize can tear down and leave in one statement; the
// next initialize starts from nothing.
bool TGraphicsD3D::failInitialize() {
    cleanup();
    logPrintf("  Device not created\n");
    return false;
}

bool TGraphicsD3D::initialize(int width, int height, bool fullScreen, TWindowFrame* focusWindow,
                              TWindowFrame* deviceWindow, const TRect* viewport) {
    logPrintf("TGraphicsD3D::initialize(%d,%d,fullscreen=%d,...)\n", width, height, fullScreen ? 1 : 0);
    // A new or reset device has identity transforms and no textures bound, and the cached values
    // are set to match.
    transformMode_ = 1;
    stageTextures_[0] = stageTextures_[1] = nullptr;
    width_ = width;
    height_ = height;
    windowed_ = !fullScreen;
    sceneOpen_ = false;
    presentSuppressed_ = false;
    deviceWindow_ = deviceWindow;
    if (!direct3D_ && !createDirect3D()) return failInitialize();
    logPrintf("  firstInit=%d, deviceLost=%d\n", firstInit_ ? 1 : 0, lost_ ? 1 : 0);
    TD3DDisplayMode mode;
    if (d3dFailed(direct3D_->getAdapterDisplayMode(0, mode))) {
        logPrintf("  ERROR: GetAdapterDisplayMode() failed\n");
        return failInitialize();
    }
    TD3DPresentParameters parameters;
    // The desktop's format is kept in windowed mode; full screen replaces it with a format from
    // the list.
    parameters.backBufferFormat = mode.format;
    if (!choosePresentParameters(parameters, deviceWindow, viewport, width, height)) return failInitialize();
    if (firstInit_ && !createDevice(focusWindow, parameters)) return failInitialize();
    const bool wasLost = lost_;
    // A failed reset does not make initialize fail: the resources are skipped, lost_ stays set and
    // the answer is true, so a later frame tries again.
    const bool resetFailed = lost_ && !resetDevice(parameters);
    if (!resetFailed) {
        // renderTarget_ tells the failures apart. It is null when a buffer or the fetch of the
        // target failed, and the device is then kept; it is set when only setting the target
        // failed, and everything is torn down.
        if (!createUnmanagedResources()) return renderTarget_ ? failInitialize() : false;
    }
    if (viewport && !setViewport(*viewport)) logPrintf("  WARNING: Could not set viewport\n");
    // Direct3D 9 starts with lighting on, also after a reset, while the vertex formats used here
    // have no normals, so it is switched off on every pass.
    d3dCheck(device_->setRenderState(TD3DRenderState::Lighting, 0), "lpDevice->SetRenderState(D3DRS_LIGHTING,false)");
    firstInit_ = false;
    if (!wasLost) {
        logPrintf("  Device created\n");
        return true;
    }
    lost_ = resetFailed;
    logPrintf(lost_ ? "  Device still lost\n" : "  Device restored\n");
    return true;
}

bool TGraphicsD3D::createDirect3D() {
    direct3D_ = TD3D::create(platform_, kD3DSdkVersion);
    if (!direct3D_) logPrintf("  ERROR: Direct3D 9 is not available\n");
    return direct3D_ != nullptr;
}

bool TGraphicsD3D::choosePresentParameters(TD3DPresentParameters& parameters, TWindowFrame* deviceWindow,
                                           const TRect* viewport, int width, int height) {
    if (windowed_) {
        // A given viewport means that only part of the window is drawn to, so the window keeps its
        // size.
        if (!viewport && deviceWindow) deviceWindow->fitWindowToClient(width, height);
        parameters.windowed = true;
        parameters.swapEffect = TD3DSwapEffect::Copy;
    } else {
        parameters.windowed = false;
        parameters.swapEffect = TD3DSwapEffect::Discard;
        // Full screen has to name the back buffer's size; windowed mode leaves these fields at
        // their defaults.
        parameters.backBufferWidth = width;
        parameters.backBufferHeight = height;
        if (!chooseFullScreenFormat(parameters.backBufferFormat)) return false;
    }
    format_ = parameters.backBufferFormat;
    logPrintf("  sformat = %s\n", d3dFormatName(format_));
    bitsPerPixel_ = d3dFormatBits(format_);
    // Also stops the index formats and unlisted formats, for which d3dFormatBits gives -1.
    if (bitsPerPixel_ == -1) {
        logPrintf("  sformat %s has unsupported bit-size\n", d3dFormatName(format_));
        return false;
    }
    parameters.deviceWindow = deviceWindow;
    // The flag allows the back buffer to be locked for direct access; the immediate interval
    // presents without waiting for the vertical retrace.
    parameters.flags = kD3DPresentFlagLockableBackBuffer;
    parameters.presentationInterval = kD3DPresentIntervalImmediate;
    return true;
}

bool TGraphicsD3D::chooseFullScreenFormat(TD3DFormat& format) {
    for (TD3DFormat candidate : kFullScreenFormats) {
        // The candidate is passed both as display format and as surface format, so it must work as
        // a render target in its own display mode. format is left unchanged when none does.
        const TD3DResult result = direct3D_->checkDeviceFormat(0, TD3DDeviceType::Hal, candidate, D3DUsage::kRenderTarget,
                                                               TD3DResourceType::Surface, candidate);
        if (!d3dFailed(result)) {
            format = candidate;
            return true;
        }
        logPrintf("  CheckDeviceFormat(%s) failed\n", d3dFormatName(candidate));
        logDxError(result);
    }
    logPrintf("  ERROR: Could not find a usable supported device-format\n");
    return false;
}

bool TGraphicsD3D::createDevice(TWindowFrame* focusWindow, TD3DPresentParameters& parameters) {
    createFlags_ = D3DCreate::kMultithreaded;
    TD3DResult result = direct3D_->getDeviceCaps(0, TD3DDeviceType::Hal, caps_);
    if (d3dFailed(result)) {
        logPrintf("  ERROR: GetDeviceCaps() failed\n");
        logDxError(result);
        return false;
    }
    // The points buffer stores a size in each vertex, so hardware processing is tried only if the
    // device supports points larger than 1 and sizes in the vertex format.
    if (caps_.maxPointSize > 1.0f && (caps_.fvfCaps & kD3DFvfCapsPSize)) {
        logPrintf("  vp=hw\n");
        result = direct3D_->createDevice(0, TD3DDeviceType::Hal, focusWindow,
                                         createFlags_ | D3DCreate::kHardwareVertexProcessing, parameters, device_);
        if (d3dFailed(result)) {
            logPrintf("  ERROR: CreateDevice failed\n");
            logDxError(result);
        }
    }
    // Reached with a null device both when the capabilities ruled hardware processing out and when
    // its creation failed; software processing is the last attempt.
    if (!device_) {
        logPrintf("  vp=sw\n");
        result = direct3D_->createDevice(0, TD3DDeviceType::Hal, focusWindow,
                                         createFlags_ | D3DCreate::kSoftwareVertexProcessing, parameters, device_);
        if (d3dFailed(result)) {
            logPrintf("  ERROR: CreateDevice failed\n");
            logDxError(result);
            return false;
        }
    }
    videoOpen_ = false;
    setDefaultBlocks();
    return true;
}

void TGraphicsD3D::setDefaultBlocks() {
    spriteBlock_ = TRenderStateBlock{false, 0, false, true, false, false, 1};
    particleBlock_ = TRenderStateBlock{true, 0, false, false, false, true, 0};
}

// The frees before a Reset: every DEFAULT-pool resource must be gone for it to succeed.
bool TGraphicsD3D::resetDevice(TD3DPresentParameters& parameters) {
    logPrintf("  Freeing all unmanaged resources:\n");
    logPrintf("    Releasing vertex/index buffers\n");
    // The released pointers become null, so another attempt after a failed Reset releases nothing
    // twice.
    releaseBuffers();
    logPrintf("    Releasing AVI-surface\n");
    logPrintf("    Releasing default render-target\n");
    if (renderTarget_) renderTarget_->release();
    renderTarget_ = nullptr;
    logPrintf("    Releasing query\n");
    logPrintf("  Resetting device\n");
    const TD3DResult result = device_->reset(parameters);
    if (d3dFailed(result)) {
        logPrintf("  Reset failed\n");
        logDxError(result);
        return false;
    }
    return true;
}

// Whatever an earlier set-up left is released first, so that a repeated initialise holds each
// resource once.
bool TGraphicsD3D::createUnmanagedResources() {
    logPrintf("  (Re)Creating unmanaged resources\n");
    releaseBuffers();
    if (renderTarget_) renderTarget_->release();
    renderTarget_ = nullptr;
    if (!createBuffers()) return false;
    // The new buffers are empty, so writing starts at their beginning.
    pointsPosition_ = quadsPosition_ = indexPosition_ = linesPosition_ = 0;
    if (videoOpen_) openVideo(videoWidth_, videoHeight_);
    // The call adds a reference to the surface, which is why renderTarget_ must be released before
    // a Reset and in cleanup.
    TD3DResult result = device_->getRenderTarget(0, renderTarget_);
    if (d3dFailed(result)) {
        logPrintf("  GetRenderTarget failed\n");
        logDxError(result);
        renderTarget_ = nullptr;
        return false;
    }
    result = device_->setRenderTarget(0, renderTarget_);
    if (d3dFailed(result)) {
        logPrintf("  ERROR: Could not set default render-target\n");
        logDxError(result);
        return false;
    }
    return true;
}

bool TGraphicsD3D::createBuffers() {
    struct TBufferSpec {
        // A null buffer marks the row of the index buffer, which is created by a different call
        // and kept in quadIndices_.
        TD3DVertexBuffer** buffer;
        int bytes;
        std::uint32_t fvf;
        const char* line;
    };
    using namespace D3DFvf;
    const TBufferSpec specs[] = {
        {&spriteQuad_, 96, kXyzRhw | kTex1, "  Vertex-buffer created\n"},
        {&points_, 496640, kXyz | kPSize | kDiffuse, "  Points vertex-buffer created\n"},
        {&quads_, 893952, kXyz | kDiffuse | kTex1, "  Quads vertex-buffer created\n"},
        {&blendedQuads_, 893952, kXyz | kDiffuse | kSpecular | kTex2, "  Blended quads vertex-buffer created\n"},
        {nullptr, 49152, 0, "  Quads index-buffer created\n"},
        {&lines_, 397312, kXyz | kDiffuse, "  Lines vertex-buffer created\n"},
    };
    // Direct3D 9 does not allow dynamic buffers in the managed pool, so they live in the default
    // pool and have to be remade after each reset.
    constexpr std::uint32_t kUsage = D3DUsage::kDynamic | D3DUsage::kWriteOnly;
    for (const TBufferSpec& spec : specs) {
        const TD3DResult result =
            spec.buffer ? device_->createVertexBuffer(spec.bytes, kUsage, spec.fvf, TD3DPool::Default, *spec.buffer)
                        : device_->createIndexBuffer(spec.bytes, kUsage, TD3DFormat::Index16, TD3DPool::Default,
                                                     quadIndices_);
        if (d3dFailed(result)) {
            logDxError(result);
            // Buffers made before the failure stay in their members until releaseBuffers runs at
            // the next set-up or in cleanup.
            return false;
        }
        logPrintf("%s", spec.line);
    }
    return true;
}

void TGraphicsD3D::releaseBuffers() {
    // Goes through the addresses of the members, so that each pointer is nulled after its release
    // and a second call does nothing.
    for (TD3DVertexBuffer** buffer : {&spriteQuad_, &points_, &quads_, &blendedQuads_, &lines_}) {
        if (*buffer) (*buffer)->release();
        *buffer = nullptr;
    }
    if (quadIndices_) quadIndices_->release();
    quadIndices_ = nullptr;
}

bool TGraphicsD3D::cleanup() {
    logPrintf("TGraphicsD3D::cleanup()\n");
    if (sceneOpen_) endScene(nullptr);
    // A repeated call, such as the destructor's after an explicit cleanup, finds no Direct3D
    // object and skips the releases. Otherwise textures and buffers go first, then the device they
    // belong to, then the Direct3D object.
    if (direct3D_) {
        pages_.freeAll();
        closeVideo();
        releaseBuffers();
        if (renderTarget_) renderTarget_->release();
        renderTarget_ = nullptr;
        if (device_) {
            // release answers the remaining reference count; the loop drops references still held
            // elsewhere, so none may be used afterwards.
            while (device_->release() > 0) {
            }
        }
        device_ = nullptr;
        direct3D_.reset();
    }
    freeSnapshot();
    lost_ = false;
    firstInit_ = true;
    return true;
}

// A device flagged lost is set up again when it can be reset, and also when it is no longer
// lost but its resources could not be made again after the last reset.
bool TGraphicsD3D::checkDevice() {
    if (!device_) return false;
    if (lost_) {
        const TD3DResult level = device_->testCooperativeLevel();
        // Any other result, such as a device that is still lost, leaves the reset to a later call.
        if (level == D3DResult::kDeviceNotReset || level == D3DResult::kOk) {
            logPrintf("Direct3D: Trying to reset device\n");
            // The focus window may be null here because only createDevice uses it. The size and
            // mode are those of the last initialize.
            initialize(width_, height_, !windowed_, nullptr, deviceWindow_, nullptr);
        }
    }
    return !lost_;
}

void TGraphicsD3D::clear(TColour colour) {
    if (!device_ || lost_) return;
    // Packs the channels as Direct3D expects them, with alpha 0: red 0x12, green 0x34 and blue
    // 0x56 give 0x00123456.
    const std::uint32_t argb = std::uint32_t(colourRed(colour)) << 16 | std::uint32_t(colourGreen(colour)) << 8 |
                               colourBlue(colour);
    d3dCheck(device_->clear(nullptr, kD3DClearTarget, argb, 1.0f, 0),
             "lpDevice->Clear( 0, NULL, flags, dwColor, 1.0f, 0 )");
}

bool TGraphicsD3D::beginScene() {
    if (!checkDevice() || sceneOpen_) return false;
    clear(0);
    // Forgetting the last frame's textures and block lets the first non-null texture and the first
    // block of this frame reach the device.
    stageTextures_[0] = stageTextures_[1] = nullptr;
    lastBlock_ = nullptr;
    sceneOpen_ = !d3dFailed(device_->beginScene());
    return sceneOpen_;
}

bool TGraphicsD3D::endScene(TWindowFrame*) {
    if (!checkDevice()) return false;
    if (sceneOpen_) {
        device_->endScene();
        sceneOpen_ = false;
    }
    // The scene is closed, but the picture is not shown.
    if (presentSuppressed_) return true;
    const TD3DResult result = device_->present();
    if (result == D3DResult::kDriverInternalError) {
        logPrintf("Direct3D: Fatal error in driver!\n");
        std::exit(1);
    }
    // Losing the device is no error for the caller: this frame is dropped and checkDevice handles
    // the recovery on a later one.
    if (result == D3DResult::kDeviceLost) {
        if (!lost_) logPrintf("Direct3D: Device lost\n");
        lost_ = true;
        return true;
    }
    if (result == D3DResult::kInvalidCall) {
        logPrintf("Direct3D: Invalid call to Present()\n");
        return false;
    }
    return true;
}

bool TGraphicsD3D::setViewport(const TRect& rect) {
    // Stored even without a device, since setTransformMode takes its aspect ratio from it. Mode 0
    // equals neither 1 nor 2, so the next setTransformMode computes its matrices afresh.
    hasViewport_ = true;
    viewport_ = rect;
    transformMode_ = 0;
    if (!device_) return false;
    // Right and bottom are exclusive: {100, 50, 740, 530} becomes a 640 by 480 area at (100, 50).
    const TD3DViewport viewport{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 1};
    return !d3dFailed(device_->setViewport(viewport));
}

bool TGraphicsD3D::resize(int, int) {
    if (windowed_) updateScreenRect();
    return true;
}

void TGraphicsD3D::updateScreenRect() {
    if (windowed_ && deviceWindow_) {
        const TD3DRect client = clientOnScreen();
        screenRect_ = TRect{client.left, client.top, client.right, client.bottom};
    } else {
        screenRect_ = TRect{0, 0, platform_.getDesktop().width, platform_.getDesktop().height};
    }
}

// The device window's client area in desktop coordinates.
TD3DRect TGraphicsD3D::clientOnScreen() const {
    if (!deviceWindow_) return TD3DRect{0, 0, width_, height_};
    const TRect window = deviceWindow_->getWindowRect();
    const TRect client = deviceWindow_->getClientRect();
    return TD3DRect{window.left, window.top, window.left + client.right, window.top + client.bottom};
}

void TGraphicsD3D::setTransformMode(int mode, float cameraX, float cameraY, float cameraZ, float zoom) {
    // The camera arguments take effect only on a change of mode; a call with the current mode
    // returns here.
    if (mode == transformMode_ || !device_) return;
    d3dCheck(device_->setTransform(TD3DTransform::World, TD3DMatrix::identity()),
             "lpDevice->SetTransform(D3DTS_WORLD,(D3DMATRIX*)&ident)");
    transformMode_ = mode;
    if (mode == 1) {
        d3dCheck(device_->setTransform(TD3DTransform::View, TD3DMatrix::identity()),
                 "lpDevice->SetTransform(D3DTS_VIEW,(D3DMATRIX*)&ident)");
        d3dCheck(device_->setTransform(TD3DTransform::Projection, TD3DMatrix::identity()),
                 "lpDevice->SetTransform(D3DTS_PROJECTION,(D3DMATRIX*)&ident)");
        return;
    }
    TD3DMatrix view = TD3DMatrix::identity();
    // Direct3D multiplies row vectors, so the translation stands in the last row. It is negated
    // because the world moves against the camera: a camera at x = 10 shifts everything by -10.
    view.m[3][0] = -cameraX;
    view.m[3][1] = -cameraY;
    view.m[3][2] = -cameraZ;
    d3dCheck(device_->setTransform(TD3DTransform::View, view), "lpDevice->SetTransform(D3DTS_VIEW,(D3DMATRIX*)&viewTransform)");
    constexpr float kNear = 1.0f, kFar = 1000.0f;
    const float w = float(hasViewport_ ? viewport_.right - viewport_.left : width_);
    const float h = float(hasViewport_ ? viewport_.bottom - viewport_.top : height_);
    TD3DMatrix projection;
    // Height over width keeps squares square: 640 by 480 with zoom 1 gives 0.75 across and 1 down.
    // A zoom of 2 halves both, and neither the zoom nor the width may be 0.
    projection.m[0][0] = h / w / zoom;
    projection.m[1][1] = 1 / zoom;
    // Together with the two lines below this maps depth 1 to 0 and depth 1000 to 1 after the
    // division by w, which receives the view-space z.
    projection.m[2][2] = kFar / (kFar - kNear);
    projection.m[2][3] = 1;
    projection.m[3][2] = -kNear * kFar / (kFar - kNear);
    d3dCheck(device_->setTransform(TD3DTransform::Projection, projection),
             "lpDevice->SetTransform(D3DTS_PROJECTION, (D3DMATRIX*)&P)");
}

void TGraphicsD3D::applyStateBlock(const TRenderStateBlock& block) {
    // Blocks are compared by address, not by content: a block changed in place is not applied
    // again until another one was used or beginScene cleared lastBlock_.
    if (&block == lastBlock_ || !device_) return;
    block.apply(*device_);
    lastBlock_ = &block;
}

void TGraphicsD3D::setTexture(TD3DTexture* texture, int stage) {
    // stage must be 0 or 1, the two entries of the cache, and a device must exist.
    if (stageTextures_[stage] == texture) return;
    const TD3DResult result = device_->setTexture(stage, texture);
    if (d3dFailed(result)) {
        logPrintf("SetTexture() failed\n");
        logDxError(result);
        // The cache keeps its old entry, so the next call with this texture tries again.
        return;
    }
    stageTextures_[stage] = texture;
}

bool TGraphicsD3D::openVideo(int width, int height) {
    // The size is remembered so that createUnmanagedResources can open the video again after a
    // reset.
    videoWidth_ = width;
    videoHeight_ = height;
    videoOpen_ = true;
    return true;
}

bool TGraphicsD3D::closeVideo() {
    // The size stays stored but is not used while the flag is off.
    videoOpen_ = false;
    return true;
}
