/*
 * Sets up and tears down the primary and back surfaces, and shows finished frames. initialize
 * first runs cleanup, then takes the full-screen or the windowed path; both end in
 * updateScreenRect, whose rectangle is the blit target of endScene in a window. A failure on
 * either path goes through failInit, which leaves the surface pointers null, and clear, beginScene
 * and endScene test those pointers before they draw. A frame starts with beginScene, which blanks
 * the back surface, and ends with endScene.
 */
#include "graphics/ddraw/GraphicsDD.h"

#include "base/Log.h"
#include "graphics/WindowFrame.h"
#include "platform/ddraw/DDrawClipper.h"
#include "platform/ddraw/DDrawPlatform.h"
#include "platform/ddraw/DDrawSurface.h"
#include "platform/ddraw/DirectDraw.h"

// Setting up, clearing and showing the frames of the DirectDraw back end.

namespace {

// Takes the pointer by reference and nulls it, so a second release does nothing and the null tests
// elsewhere stay true.
void releaseSurface(TDDSurface*& surface) {
    if (surface) surface->release();
    surface = nullptr;
}

}  // namespace

TGraphicsDD::TGraphicsDD(TDDPlatform& platform) : platform_(platform) {
    // Blue-first and top-down, as the surfaces and the snapshot hold their pixels.
    setLoaderFormat(false, false);
}

TGraphicsDD::~TGraphicsDD() {
    cleanup();
}

bool TGraphicsDD::initialize(int width, int height, bool fullScreen, TWindowFrame*,
                             TWindowFrame* deviceWindow, const TRect*) {
    // This must come before window_ is replaced, because cleanup resets the cooperative level on
    // the window of the previous run.
    cleanup();
    windowed_ = !fullScreen;
    primaryGamma_ = false;
    wideSurfaces_ = false;
    width_ = width;
    height_ = height;
    window_ = deviceWindow;
    return windowed_ ? initWindowed() : initFullScreen();
}

bool TGraphicsDD::failInit(const char* line) {
    releaseSurfaces();
    directDraw_.reset();
    logLine(line);
    return false;
}

void TGraphicsDD::readCaps(bool withGamma) {
    TDDCaps caps;
    // A failed query counts as a device without capabilities, so neither flag can be set from it.
    if (ddFailed(directDraw_->getCaps(caps))) caps.caps2 = 0;
    if (withGamma) primaryGamma_ = caps.caps2 & DDCaps2::kPrimaryGamma;
    wideSurfaces_ = caps.caps2 & DDCaps2::kWideSurfaces;
}

bool TGraphicsDD::initFullScreen() {
    constexpr const char* kFailed = "DirectDraw: initFullScreen failed";
    directDraw_ = TDirectDraw::create(platform_);
    if (!directDraw_) return failInit(kFailed);
    readCaps(true);
    TDDSurfaceDesc desc;
    desc.caps = DDSCaps::kPrimarySurface | DDSCaps::kFlip | DDSCaps::kComplex | DDSCaps::k3DDevice;
    desc.backBufferCount = 1;
    // The chain stops at the first failure, so its order matters: the exclusive level comes before
    // the mode change, and primary_ is used only once it has been created.
    if (ddFailed(directDraw_->setCooperativeLevel(window_, DDScl::kExclusive | DDScl::kFullScreen)) ||
        ddFailed(directDraw_->setDisplayMode(width_, height_, 32, 0, 0)) ||
        ddFailed(directDraw_->createSurface(desc, primary_)) ||
        ddFailed(primary_->getAttachedSurface(DDSCaps::kBackBuffer, back_))) {
        return failInit(kFailed);
    }
    updateScreenRect();
    return true;
}

bool TGraphicsDD::initWindowed() {
    constexpr const char* kFailed = "DirectDraw: initWindowed failed";
    if (window_) window_->fitWindowToClient(width_, height_);
    directDraw_ = TDirectDraw::create(platform_);
    if (!directDraw_) return failInit(kFailed);
    readCaps(false);
    TDDSurfaceDesc primary;
    primary.caps = DDSCaps::kPrimarySurface;
    TDDSurfaceDesc back;
    back.caps = DDSCaps::kOffscreenPlain | DDSCaps::k3DDevice;
    back.width = width_;
    back.height = height_;
    TDDClipper* clipper = nullptr;
    if (ddFailed(directDraw_->setCooperativeLevel(window_, DDScl::kNormal)) ||
        ddFailed(directDraw_->createSurface(primary, primary_)) ||
        ddFailed(directDraw_->createClipper(clipper))) {
        return failInit(kFailed);
    }
    clipper->setWindow(window_);
    primary_->setClipper(clipper);
    // No member keeps the clipper, so this function gives up its own reference once the primary
    // surface has received it.
    clipper->release();
    if (ddFailed(directDraw_->createSurface(back, back_))) return failInit(kFailed);
    if (!backIs32Bit()) {
        return failInit(
            "DirectDraw: DirectX windowed mode, no 32 bit colour available; please try in fullscreen "
            "mode, or switch your screen resolution to 32 bit colour depth");
    }
    updateScreenRect();
    return true;
}

// The back surface takes the desktop's format; this back end draws 32-bit pixels only.
bool TGraphicsDD::backIs32Bit() {
    // The lock serves only to read the pixel format. A failed lock counts as not 32-bit and ends
    // the setup too.
    TDDSurfaceDesc locked;
    if (ddFailed(back_->lock(nullptr, locked, kDDLockWait))) return false;
    back_->unlock();
    return locked.pixelFormat.bitCount == 32;
}

void TGraphicsDD::releaseSurfaces() {
    // Surfaces go in the reverse order of their creation, the primary last.
    releaseSurface(videoSurface_);
    releaseSurface(back_);
    releaseSurface(primary_);
}

bool TGraphicsDD::cleanup() {
    releaseSurfaces();
    // directDraw_ is null before the first initialize, after a failed one and on a repeated
    // cleanup; there is then no level to reset.
    if (directDraw_) directDraw_->setCooperativeLevel(window_, DDScl::kNormal);
    directDraw_.reset();
    freeSnapshot();
    return true;
}

bool TGraphicsDD::resize(int, int) {
    // The surfaces keep the size given to initialize; only the target rectangle is renewed, so
    // endScene stretches the picture to it.
    if (windowed_) updateScreenRect();
    return true;
}

void TGraphicsDD::updateScreenRect() {
    if (windowed_ && window_) {
        const TRect outer = window_->getWindowRect();
        const TRect client = window_->getClientRect();
        screenRect_ = TRect{outer.left, outer.top, outer.left + client.right, outer.top + client.bottom};
        return;
    }
    screenRect_ = TRect{0, 0, platform_.getDisplay().width, platform_.getDisplay().height};
}

std::uint32_t TGraphicsDD::surfaceColour(TColour colour) {
    // Red moves from the low byte to bits 16 to 23, so pure red 0x000000FF becomes 0x00FF0000. The
    // top byte stays 0.
    return std::uint32_t(colourRed(colour)) << 16 | std::uint32_t(colourGreen(colour)) << 8 |
           colourBlue(colour);
}

void TGraphicsDD::clear(TColour colour) {
    if (back_)
        back_->blt(nullptr, nullptr, nullptr, DDBlt::kColourFill | DDBlt::kWait, surfaceColour(colour));
}

bool TGraphicsDD::beginScene() {
    if (!back_) return false;
    clear(0);
    return true;
}

bool TGraphicsDD::endScene(TWindowFrame*) {
    if (!primary_ || !back_) return false;
    if (!windowed_) return !ddFailed(primary_->flip(kDDFlipWait));
    const TD3DRect to{screenRect_.left, screenRect_.top, screenRect_.right, screenRect_.bottom};
    // With kDoNotWait a busy blit fails at once: the frame is skipped and false returned, instead
    // of the caller being held up.
    return !ddFailed(primary_->blt(&to, back_, nullptr, DDBlt::kDoNotWait));
}
