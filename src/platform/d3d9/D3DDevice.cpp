/*
 * Keeps a Direct3D 9 device's state in memory: state tables, bindings, the resources it owns and
 * its back buffer. present copies the back buffer into front_, which is shown through the gamma
 * ramp and also read by getFrontBufferData. After a loss, present answers kDeviceLost,
 * testCooperativeLevel tells when a reset may be tried, and reset demands that callers release
 * their default-pool resources first. Bindings are plain pointers without references, so
 * destroyResource clears them before it frees anything.
 */
#include "platform/d3d9/D3DDevice.h"

#include <algorithm>

#include "platform/d3d9/D3D.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/d3d9/PixelFormat.h"
#include "platform/d3d9/PresentTarget.h"

namespace {

// Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535; the eight-bit form
// keeps 0..255.
void identityRamp(TD3DGammaRamp& ramp, bool eightBit) {
    for (int i = 0; i < 256; ++i) {
        const auto value = std::uint16_t(eightBit ? i : i * 257);
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = value;
    }
}

// Compares only the high bytes, the part that showFrame displays. The eight-bit form does not
// pass, since its high bytes are 0.
bool isIdentity(const TD3DGammaRamp& ramp) {
    for (int i = 0; i < 256; ++i) {
        if (ramp.red[i] >> 8 != i || ramp.green[i] >> 8 != i || ramp.blue[i] >> 8 != i) return false;
    }
    return true;
}

}  // namespace

TD3DDevice::TD3DDevice(TD3D& direct3D, TD3DPlatform& platform, const TD3DCreationParameters& creation,
                       const TD3DPresentParameters& parameters)
    : direct3D_(direct3D), platform_(platform), creation_(creation), parameters_(parameters) {
    identityRamp(gamma_, false);
    makeBackBuffer();
    setDefaultStates();
}

TD3DDevice::~TD3DDevice() = default;

// At zero the TD3D deletes this object, so the count is returned from a local and no member is
// touched afterwards.
int TD3DDevice::release() {
    const int left = --references_;
    if (left == 0) direct3D_.destroyDevice(this);
    return left;
}

TD3DFaults& TD3DDevice::faults() {
    return platform_.faults();
}

// The device owns what it makes, and callers get a plain pointer that stays valid until
// destroyResource. Null stands for an injected failure, which the create methods report as
// kOutOfVideoMemory.
template <typename T, typename... Args>
T* TD3DDevice::makeResource(Args&&... args) {
    if (TD3DFaults::take(faults().failCreates)) return nullptr;
    auto resource = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = resource.get();
    resources_.push_back(std::move(resource));
    return raw;
}

// Unbinds the resource everywhere before freeing it, so no binding is left dangling. A destroyed
// render target falls back to the back buffer; when the back buffer itself goes, both become null
// and clear, for one, answers kInvalidCall.
void TD3DDevice::destroyResource(TD3DResource* resource) {
    for (TD3DTexture*& texture : textures_) {
        if (texture == resource) texture = nullptr;
    }
    if (stream_ == resource) stream_ = nullptr;
    if (indices_ == resource) indices_ = nullptr;
    if (renderTarget_ == resource) renderTarget_ = backBuffer_;
    if (backBuffer_ == resource) backBuffer_ = renderTarget_ = nullptr;
    resources_.erase(std::remove_if(resources_.begin(), resources_.end(),
                                    [resource](const auto& held) { return held.get() == resource; }),
                     resources_.end());
}

// The swap chain's buffer: a windowed device takes the desktop's format and, for 0 x 0, the
// client area's size. A full-screen device has the display show its buffer; one the display
// refuses shows it in the window.
TD3DResult TD3DDevice::makeBackBuffer() {
    TPresentTarget& target = platform_.getTarget();
    if (!parameters_.windowed) {
        target.enterFullScreen(parameters_.backBufferWidth, parameters_.backBufferHeight);
    } else {
        target.leaveFullScreen();
        const TD3DRect client = target.clientRect();
        parameters_.backBufferFormat = platform_.getDesktop().format;
        // A 0 is replaced by the client area's size, but by at least 1, so an empty client area
        // still gives a 1 x 1 buffer.
        if (parameters_.backBufferWidth == 0) parameters_.backBufferWidth = std::max(1, client.width());
        if (parameters_.backBufferHeight == 0) parameters_.backBufferHeight = std::max(1, client.height());
    }
    parameters_.backBufferCount = std::max(1, parameters_.backBufferCount);
    TPixelSurface pixels(parameters_.backBufferWidth, parameters_.backBufferHeight, parameters_.backBufferFormat);
    if (!pixels.isValid()) return D3DResult::kInvalidCall;
    // Copied before the pixels are moved into the surface, so the front buffer has the right size
    // and format before the first present.
    front_ = pixels;
    auto surface = std::make_unique<TD3DSurface>(*this, TD3DPool::Default, D3DUsage::kRenderTarget, std::move(pixels));
    backBuffer_ = renderTarget_ = surface.get();
    // Added directly and not through makeResource, so an injected creation failure does not affect
    // the back buffer.
    resources_.push_back(std::move(surface));
    viewport_ = TD3DViewport{0, 0, parameters_.backBufferWidth, parameters_.backBufferHeight, 0, 1};
    return D3DResult::kOk;
}

// Runs at construction and after reset has made the new back buffer. Bindings are dropped without
// a release because they hold no reference. The material and the gamma ramp are not changed.
void TD3DDevice::setDefaultStates() {
    using R = TD3DRenderState;
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
    renderStates_[int(R::ZEnable)] = 0;
    renderStates_[int(R::Lighting)] = 1;
    renderStates_[int(R::CullMode)] = std::uint32_t(TD3DCull::CounterClockwise);
    renderStates_[int(R::SrcBlend)] = std::uint32_t(TD3DBlend::One);
    renderStates_[int(R::DestBlend)] = std::uint32_t(TD3DBlend::Zero);
    renderStates_[int(R::ShadeMode)] = kD3DShadeGouraud;
    for (int stage = 0; stage < kD3DStageCount; ++stage) {
        using S = TD3DStageState;
        std::uint32_t* s = stageStates_[stage];
        // Stage 0 multiplies the texture with the current colour; Disable on stage 1 ends the
        // chain, so one texture is applied by default.
        s[int(S::ColorOp)] = std::uint32_t(stage == 0 ? TD3DTextureOp::Modulate : TD3DTextureOp::Disable);
        s[int(S::AlphaOp)] = std::uint32_t(stage == 0 ? TD3DTextureOp::SelectArg1 : TD3DTextureOp::Disable);
        s[int(S::ColorArg0)] = s[int(S::AlphaArg0)] = D3DTa::kCurrent;
        s[int(S::ColorArg1)] = s[int(S::AlphaArg1)] = D3DTa::kTexture;
        s[int(S::ColorArg2)] = s[int(S::AlphaArg2)] = D3DTa::kCurrent;
        // Fills every sampler entry, address modes included, so the wrap modes must be set after
        // it.
        for (std::uint32_t& sampler : samplerStates_[stage]) sampler = std::uint32_t(TD3DFilter::Point);
        samplerStates_[stage][int(TD3DSamplerState::AddressU)] = kD3DAddressWrap;
        samplerStates_[stage][int(TD3DSamplerState::AddressV)] = kD3DAddressWrap;
        textures_[stage] = nullptr;
    }
    for (TD3DMatrix& matrix : transforms_) matrix = TD3DMatrix::identity();
    fvf_ = 0;
    stream_ = nullptr;
    indices_ = nullptr;
    inScene_ = false;
}

// One reference to the back buffer is the device's own, so a count of 2 means a caller still holds
// it, for example from getBackBuffer. Resources in other pools do not stand in the way of a reset.
bool TD3DDevice::holdsDefaultResources() const {
    for (const auto& resource : resources_) {
        const int own = resource.get() == backBuffer_ ? 1 : 0;
        if (resource->getPool() == TD3DPool::Default && resource->getReferenceCount() > own) return true;
    }
    return false;
}

// With lostFrames at 2, two calls answer kDeviceLost and later ones kDeviceNotReset until a reset
// succeeds. The countdown goes by calls made here, not by presents.
TD3DResult TD3DDevice::testCooperativeLevel() {
    if (!lost_) return D3DResult::kOk;
    if (lostChecks_ > 0) {
        --lostChecks_;
        return D3DResult::kDeviceLost;
    }
    return D3DResult::kDeviceNotReset;
}

void TD3DDevice::loseDevice() {
    lost_ = true;
    lostChecks_ = faults().lostFrames;
}

// Looks for held resources before changing anything, so that refusal leaves the device as it was,
// apart from the counter. lost_ is cleared only at the end, so a lost device stays lost after a
// failed attempt. The caller's parameters are updated only on success.
TD3DResult TD3DDevice::reset(TD3DPresentParameters& parameters) {
    ++counters_.resets;
    if (holdsDefaultResources()) return D3DResult::kInvalidCall;
    if (TD3DFaults::take(faults().failResets)) return D3DResult::kDeviceLost;
    // The old buffer goes first; if the new one cannot be made, backBuffer_ stays null until a
    // later reset succeeds.
    if (backBuffer_) destroyResource(backBuffer_);
    parameters_ = parameters;
    const TD3DResult made = makeBackBuffer();
    if (d3dFailed(made)) return made;
    setDefaultStates();
    parameters = parameters_;
    lost_ = false;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::beginScene() {
    if (inScene_) return D3DResult::kInvalidCall;
    inScene_ = true;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::endScene() {
    if (!inScene_) return D3DResult::kInvalidCall;
    inScene_ = false;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::present() {
    ++counters_.presents;
    // Each present takes at most one queued result. kDeviceLost also starts the lost state, any
    // other failure is just returned, and a queued success carries on to the normal path.
    if (!faults().presentResults.empty()) {
        const TD3DResult result = faults().presentResults.front();
        faults().presentResults.pop_front();
        if (result == D3DResult::kDeviceLost) loseDevice();
        if (d3dFailed(result)) return result;
    }
    if (lost_) return D3DResult::kDeviceLost;
    if (!backBuffer_) return D3DResult::kInvalidCall;
    // A copy, so drawing the next frame does not alter what getFrontBufferData reads or what a
    // gamma change shows again.
    front_ = backBuffer_->pixels();
    showFrame();
    return D3DResult::kOk;
}

// What the display shows: the front buffer in 32 bits through the gamma ramp.
void TD3DDevice::showFrame() {
    const bool identity = isIdentity(gamma_);
    // Only a 4-byte format with an identity ramp is shown as it is. A 16-bit front buffer takes
    // the loop even then, to be widened to 32 bits.
    if (identity && front_.bytesPerPixel() == 4) {
        platform_.getTarget().showFrame(front_);
        return;
    }
    TPixelSurface shown(front_.width(), front_.height(), TD3DFormat::X8R8G8B8);
    for (int y = 0; y < front_.height(); ++y) {
        for (int x = 0; x < front_.width(); ++x) {
            const std::uint32_t c = front_.readArgb(x, y);
            // A red byte of 0x80 looks up entry 128; if that holds 0xC000, the red shown is 0xC0.
            shown.writeArgb(x, y, 0xFF000000u | std::uint32_t(gamma_.red[c >> 16 & 255] >> 8) << 16 |
                                      std::uint32_t(gamma_.green[c >> 8 & 255] >> 8) << 8 |
                                      std::uint32_t(gamma_.blue[c & 255] >> 8));
        }
    }
    platform_.getTarget().showFrame(shown);
}

// The depth and stencil values are ignored, and a call without kD3DClearTarget succeeds without
// changing a pixel.
TD3DResult TD3DDevice::clear(const TD3DRect* rect, std::uint32_t flags, std::uint32_t colour, float, std::uint32_t) {
    if (!renderTarget_) return D3DResult::kInvalidCall;
    if (flags & kD3DClearTarget) renderTarget_->pixels().fill(rect, colour);
    return D3DResult::kOk;
}

// The viewport must lie inside the current render target: on one 640 wide, x 600 with width 40 is
// accepted and width 41 refused. A refusal keeps the old viewport.
TD3DResult TD3DDevice::setViewport(const TD3DViewport& viewport) {
    if (!renderTarget_ || viewport.x < 0 || viewport.y < 0 || viewport.width <= 0 || viewport.height <= 0 ||
        viewport.x + viewport.width > renderTarget_->pixels().width() ||
        viewport.y + viewport.height > renderTarget_->pixels().height()) {
        return D3DResult::kInvalidCall;
    }
    viewport_ = viewport;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::getViewport(TD3DViewport& viewport) const {
    viewport = viewport_;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::setRenderState(TD3DRenderState state, std::uint32_t value) {
    // The enum value serves as an array index, so Count and above are refused, and refused calls
    // are not counted.
    if (state >= TD3DRenderState::Count) return D3DResult::kInvalidCall;
    ++counters_.setRenderState;
    renderStates_[int(state)] = value;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::setSamplerState(int sampler, TD3DSamplerState type, std::uint32_t value) {
    if (sampler < 0 || sampler >= kD3DStageCount || type >= TD3DSamplerState::Count) return D3DResult::kInvalidCall;
    samplerStates_[sampler][int(type)] = value;
    return D3DResult::kOk;
}

// sampler and type must be in the ranges setSamplerState accepts, as no error can be reported
// here.
std::uint32_t TD3DDevice::getSamplerState(int sampler, TD3DSamplerState type) const {
    return samplerStates_[sampler][int(type)];
}

TD3DResult TD3DDevice::setTextureStageState(int stage, TD3DStageState type, std::uint32_t value) {
    if (stage < 0 || stage >= kD3DStageCount || type >= TD3DStageState::Count) return D3DResult::kInvalidCall;
    stageStates_[stage][int(type)] = value;
    return D3DResult::kOk;
}

std::uint32_t TD3DDevice::getTextureStageState(int stage, TD3DStageState type) const {
    return stageStates_[stage][int(type)];
}

// Null unbinds the stage. The texture is borrowed, with no reference added, and the counter also
// counts binding the same one again.
TD3DResult TD3DDevice::setTexture(int stage, TD3DTexture* texture) {
    if (stage < 0 || stage >= kD3DStageCount) return D3DResult::kInvalidCall;
    ++counters_.setTexture;
    textures_[stage] = texture;
    return D3DResult::kOk;
}

TD3DTexture* TD3DDevice::getTexture(int stage) const {
    return textures_[stage];
}

TD3DResult TD3DDevice::setTransform(TD3DTransform type, const TD3DMatrix& matrix) {
    transforms_[int(type)] = matrix;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::setMaterial(const TD3DMaterial& material) {
    material_ = material;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::setFVF(std::uint32_t fvf) {
    // Exactly one of the two position kinds must be set; with both or neither, the previous format
    // stays.
    const bool onePosition = ((fvf & D3DFvf::kXyz) != 0) != ((fvf & D3DFvf::kXyzRhw) != 0);
    if (!onePosition) return D3DResult::kInvalidCall;
    fvf_ = fvf;
    return D3DResult::kOk;
}

// Only stream 0 is accepted. A null buffer unbinds it, and a refused call leaves the earlier
// source in place.
TD3DResult TD3DDevice::setStreamSource(int stream, TD3DVertexBuffer* buffer, int offset, int stride) {
    if (stream != 0 || offset < 0 || stride < 0) return D3DResult::kInvalidCall;
    stream_ = buffer;
    streamOffset_ = offset;
    streamStride_ = stride;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::setIndices(TD3DIndexBuffer* buffer) {
    indices_ = buffer;
    return D3DResult::kOk;
}

// Bad arguments are refused before makeResource is reached, and buffer is written only on success.
TD3DResult TD3DDevice::createVertexBuffer(int length, std::uint32_t usage, std::uint32_t fvf, TD3DPool pool,
                                          TD3DVertexBuffer*& buffer) {
    if (length <= 0) return D3DResult::kInvalidCall;
    TD3DVertexBuffer* made = makeResource<TD3DVertexBuffer>(pool, usage, length, fvf);
    if (!made) return D3DResult::kOutOfVideoMemory;
    buffer = made;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::createIndexBuffer(int length, std::uint32_t usage, TD3DFormat format, TD3DPool pool,
                                         TD3DIndexBuffer*& buffer) {
    if (length <= 0 || format != TD3DFormat::Index16) return D3DResult::kInvalidCall;
    TD3DIndexBuffer* made = makeResource<TD3DIndexBuffer>(pool, usage, length, std::uint32_t(format));
    if (!made) return D3DResult::kOutOfVideoMemory;
    buffer = made;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::createTexture(int width, int height, int levels, std::uint32_t usage, TD3DFormat format,
                                     TD3DPool pool, TD3DTexture*& texture) {
    // Building the pixels first lets isValid judge the size and format. Exactly one level is
    // accepted, so 0, Direct3D's request for a full mip chain, is refused.
    TPixelSurface pixels(width, height, format);
    if (!pixels.isValid() || levels != 1) return D3DResult::kInvalidCall;
    TD3DTexture* made = makeResource<TD3DTexture>(pool, usage, std::move(pixels));
    if (!made) return D3DResult::kOutOfVideoMemory;
    texture = made;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::createOffscreenPlainSurface(int width, int height, TD3DFormat format, TD3DPool pool,
                                                   TD3DSurface*& surface) {
    TPixelSurface pixels(width, height, format);
    if (!pixels.isValid() || pool == TD3DPool::Managed) return D3DResult::kInvalidCall;
    // Usage 0 means that setRenderTarget will refuse this surface.
    TD3DSurface* made = makeResource<TD3DSurface>(pool, 0u, std::move(pixels));
    if (!made) return D3DResult::kOutOfVideoMemory;
    surface = made;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::getRenderTarget(int index, TD3DSurface*& surface) {
    if (index != 0 || !renderTarget_) return D3DResult::kInvalidCall;
    // The caller must release this reference; one left on the back buffer makes reset fail.
    renderTarget_->addRef();
    surface = renderTarget_;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::setRenderTarget(int index, TD3DSurface* surface) {
    // Null is refused as well, so going back to the back buffer takes the surface from
    // getBackBuffer. The target is borrowed, with no reference added.
    if (index != 0 || !surface || !(surface->getUsage() & D3DUsage::kRenderTarget)) return D3DResult::kInvalidCall;
    renderTarget_ = surface;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::getBackBuffer(int swapChain, int index, TD3DSurface*& surface) {
    if (swapChain != 0 || index != 0 || !backBuffer_) return D3DResult::kInvalidCall;
    backBuffer_->addRef();
    surface = backBuffer_;
    return D3DResult::kOk;
}

// In a window the picture has the desktop's size, with the client area in its place and black
// around it; in full screen it has the front buffer's size. The destination must match that size
// exactly.
TD3DResult TD3DDevice::getFrontBufferData(int swapChain, TD3DSurface* surface) {
    if (swapChain != 0 || !surface || surface->pixels().format() != TD3DFormat::A8R8G8B8) {
        return D3DResult::kInvalidCall;
    }
    if (faults().failFrontBuffer) return D3DResult::kInvalidCall;
    if (lost_) return D3DResult::kDeviceLost;
    TPixelSurface& out = surface->pixels();
    const TD3DDisplayMode& desktop = platform_.getDesktop();
    const int wantWidth = parameters_.windowed ? desktop.width : front_.width();
    const int wantHeight = parameters_.windowed ? desktop.height : front_.height();
    if (out.width() != wantWidth || out.height() != wantHeight) return D3DResult::kInvalidCall;
    out.fill(nullptr, 0xFF000000u);
    const TD3DRect client = parameters_.windowed ? platform_.getTarget().clientRect() : TD3DRect{0, 0, 0, 0};
    // Clips to the destination. On a 1024-wide desktop, a client area starting at -50 with a front
    // buffer 640 wide gives 0..590 here and 50..640 in the source, so both rectangles keep one
    // size and nothing is scaled.
    TD3DRect to{std::max(0, client.left), std::max(0, client.top), std::min(out.width(), client.left + front_.width()),
                std::min(out.height(), client.top + front_.height())};
    // A window wholly off the desktop still succeeds, with an all-black picture.
    if (to.left >= to.right || to.top >= to.bottom) return D3DResult::kOk;
    const TD3DRect from{to.left - client.left, to.top - client.top, to.right - client.left, to.bottom - client.top};
    out.blit(front_, &from, &to);
    for (int y = to.top; y < to.bottom; ++y) {
        // The copied pixels may carry the front buffer's alpha, so it is made opaque like the
        // border.
        for (int x = to.left; x < to.right; ++x) out.writeArgb(x, y, out.readArgb(x, y) | 0xFF000000u);
    }
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::stretchRect(TD3DSurface* source, const TD3DRect* sourceRect, TD3DSurface* dest,
                                   const TD3DRect* destRect, TD3DFilter) {
    // The two surfaces must differ, be unlocked and be in the default pool. The filter is ignored,
    // and blit decides whether the rectangles are acceptable.
    if (!source || !dest || source == dest || source->getPool() != TD3DPool::Default ||
        dest->getPool() != TD3DPool::Default || source->isLocked() || dest->isLocked()) {
        return D3DResult::kInvalidCall;
    }
    return dest->pixels().blit(source->pixels(), sourceRect, destRect) ? D3DResult::kOk : D3DResult::kInvalidCall;
}

TD3DResult TD3DDevice::getDisplayMode(int swapChain, TD3DDisplayMode& mode) const {
    if (swapChain != 0) return D3DResult::kInvalidCall;
    mode = parameters_.windowed ? platform_.getDesktop()
                                : TD3DDisplayMode{parameters_.backBufferWidth, parameters_.backBufferHeight,
                                                  platform_.getDesktop().refreshRate, parameters_.backBufferFormat};
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::getPresentParameters(int swapChain, TD3DPresentParameters& parameters) const {
    if (swapChain != 0) return D3DResult::kInvalidCall;
    parameters = parameters_;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::getCreationParameters(TD3DCreationParameters& parameters) const {
    parameters = creation_;
    return D3DResult::kOk;
}

TD3DResult TD3DDevice::getDirect3D(TD3D*& direct3D) {
    // No reference is added, so the caller has nothing to release.
    direct3D = &direct3D_;
    return D3DResult::kOk;
}

void TD3DDevice::getGammaRamp(int, TD3DGammaRamp& ramp) const {
    // Only an identity ramp is reported in eight-bit form; a changed one is returned as it was
    // set.
    if (platform_.faults().eightBitGamma && isIdentity(gamma_)) {
        identityRamp(ramp, true);
        return;
    }
    ramp = gamma_;
}

// Shows the front buffer again at once, so a new ramp is visible without a present. With no valid
// front buffer, the ramp is only stored for later frames.
void TD3DDevice::setGammaRamp(int, std::uint32_t, const TD3DGammaRamp& ramp) {
    gamma_ = ramp;
    if (!front_.isValid()) return;
    showFrame();
}
