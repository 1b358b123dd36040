/*
 * Fades a finished frame in from black and takes pictures of the screen on a Direct3D 9 device. A
 * full-screen device that can change its gamma is faded by raising the gamma ramp; otherwise a
 * system-memory copy of the back buffer is written back ever less darkened, with endScene called
 * after each pass. A snapshot goes from the front buffer into a temporary surface, and from there
 * the client area is copied into snapshot_, which snapshotToPicture passes to a sprite and
 * freeSnapshot empties. Both jobs begin with checkDevice.
 */
#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/Sprite.h"
#include "graphics/d3d9/GraphicsD3D.h"
#include "graphics/d3d9/Sleeper.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DPlatform.h"

// The fade-in and the snapshots of the Direct3D back end.

namespace {

// This is both the divisor of a step and the last step, so the fade sets 101 scaled ramps, 0 to
// 100.
constexpr int kGammaSteps = 100;
// Nine frames mean shifts from 8 down to 0. A shift of 8 empties a colour byte, so the first frame
// is black.
constexpr int kSoftwareFadeFrames = 9;

// Surfaces released when the scope ends.
struct TSurfaceRelease {
    // A reference to the caller's pointer, so a surface that is stored there after the guard was
    // built is still released.
    TD3DSurface*& surface;
    ~TSurfaceRelease() {
        if (surface) surface->release();
        surface = nullptr;
    }
};

void scaleRamp(TD3DGammaRamp& out, const TD3DGammaRamp& saved, int step) {
    for (int i = 0; i < 256; ++i) {
        // Adding 50 rounds to the nearest value. An entry of 65535 gives (33 * 65535 + 50) / 100 =
        // 21627 at step 33, 0 at step 0 and exactly 65535 at step 100.
        out.red[i] = std::uint16_t((step * saved.red[i] + 50) / kGammaSteps);
        out.green[i] = std::uint16_t((step * saved.green[i] + 50) / kGammaSteps);
        out.blue[i] = std::uint16_t((step * saved.blue[i] + 50) / kGammaSteps);
    }
}

// Copies height rows of 3 colour bytes per pixel, shifted right by shift bits; the fourth byte
// is 0 when clearAlpha is set, else kept.
void copyColours(const TD3DLockedRect& to, const TD3DLockedRect& from, int width, int height, int shift, bool clearAlpha) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = to.bits + std::size_t(y) * to.pitch;
        const std::uint8_t* in = from.bits + std::size_t(y) * from.pitch;
        for (int x = 0; x < width; ++x, out += 4, in += 4) {
            // A shift of 3 turns 200 into 25. The byte is widened to int first, so a shift by 8 is
            // allowed and gives 0.
            for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(in[c] >> shift);
            if (clearAlpha) out[3] = 0;
        }
    }
}

}  // namespace

bool TGraphicsD3D::fadeIn(double milliseconds) {
    if (!checkDevice()) return false;
    // Gamma ramps act on the whole screen, so a windowed device takes the software path whatever
    // its caps say.
    if (!windowed_ && (caps_.caps2 & kD3DCaps2FullScreenGamma)) return gammaFade(milliseconds);
    softwareFade(milliseconds);
    return true;
}

std::uint32_t TGraphicsD3D::gammaFlags() const {
    return (caps_.caps2 & kD3DCaps2CanCalibrateGamma) ? kD3DSgrCalibrate : kD3DSgrNoCalibration;
}

bool TGraphicsD3D::gammaFade(double milliseconds) {
    TD3DGammaRamp saved;
    device_->getGammaRamp(0, saved);
    // A ramp that ends at 255 or less is taken to hold 8-bit values and is widened to 16 bits: 255
    // * 257 = 65535. The last red entry decides for all three colours.
    if (saved.red[255] <= 255) {
        for (int i = 0; i < 256; ++i) {
            saved.red[i] = std::uint16_t(saved.red[i] * 257);
            saved.green[i] = std::uint16_t(saved.green[i] * 257);
            saved.blue[i] = std::uint16_t(saved.blue[i] * 257);
        }
    }
    TD3DGammaRamp ramp;
    device_->setGammaRamp(0, gammaFlags(), ramp);
    endScene(nullptr);
    for (int i = 0; i <= kGammaSteps; ++i) {
        scaleRamp(ramp, saved, i);
        device_->setGammaRamp(0, gammaFlags(), ramp);
        // The waits take 45, 35 and 20 percent of the time: 34 steps, 34 steps and 33 steps. For
        // 1000 ms they are 13, 10 and 6 ms after truncation, 980 ms in all.
        const double share = i <= 33 ? milliseconds * 0.9 / 68 : i <= 67 ? milliseconds * 0.7 / 68 : milliseconds * 0.2 / 33;
        sleeper_.sleep(int(share));
    }
    device_->setGammaRamp(0, gammaFlags(), saved);
    return true;
}

// A 16-bit back buffer is not faded: the frame is shown at once.
void TGraphicsD3D::softwareFade(double milliseconds) {
    // The flag is up for this endScene alone, which ends the scene before the back buffer is read.
    // The later calls run with it cleared.
    presentSuppressed_ = true;
    endScene(nullptr);
    presentSuppressed_ = false;
    TD3DSurface* copy = nullptr;
    TD3DSurface* backBuffer = nullptr;
    // The guards stand before copyBackBuffer because that can fail with one or both surfaces
    // already made.
    const TSurfaceRelease releaseCopy{copy}, releaseBackBuffer{backBuffer};
    if (bitsPerPixel_ != 32 || !copyBackBuffer(copy, backBuffer)) {
        endScene(nullptr);
        return;
    }
    showShifted(*copy, *backBuffer, milliseconds);
}

bool TGraphicsD3D::copyBackBuffer(TD3DSurface*& copy, TD3DSurface*& backBuffer) {
    if (d3dFailed(device_->createOffscreenPlainSurface(width_, height_, TD3DFormat::X8R8G8B8, TD3DPool::SystemMem, copy)) ||
        d3dFailed(device_->getBackBuffer(0, 0, backBuffer))) {
        return false;
    }
    TD3DSurfaceDesc desc;
    backBuffer->getDesc(desc);
    // Rows of width_ pixels are copied below, so a smaller back buffer would be read past its end.
    if (desc.width < width_ || desc.height < height_) return false;
    TD3DLockedRect from, to;
    if (d3dFailed(backBuffer->lockRect(from, nullptr, D3DLock::kReadOnly))) return false;
    const bool locked = !d3dFailed(copy->lockRect(to, nullptr, 0));
    // A failed lock of the copy still has to reach the back buffer's unlock, so it is kept as a
    // flag and not returned at once.
    if (locked) {
        // The two surfaces may have different pitches, so rows are copied one at a time. Four
        // bytes per pixel hold because softwareFade has turned away other depths.
        for (int y = 0; y < height_; ++y) std::memcpy(to.bits + std::size_t(y) * to.pitch, from.bits + std::size_t(y) * from.pitch, std::size_t(width_) * 4);
        copy->unlockRect();
    }
    backBuffer->unlockRect();
    return locked;
}

void TGraphicsD3D::showShifted(TD3DSurface& copy, TD3DSurface& backBuffer, double milliseconds) {
    TD3DLockedRect source;
    if (d3dFailed(copy.lockRect(source, nullptr, D3DLock::kReadOnly))) return;
    // Each frame is computed afresh from the copy, which stays locked throughout: bits shifted out
    // of the back buffer could not be brought back. A failed lock ends the loop but still leads to
    // the last pass and the unlock.
    for (int shift = kSoftwareFadeFrames - 1; shift >= 0; --shift) {
        TD3DLockedRect target;
        if (d3dFailed(backBuffer.lockRect(target, nullptr, 0))) break;
        copyColours(target, source, width_, height_, shift, true);
        backBuffer.unlockRect();
        endScene(nullptr);
        sleeper_.sleep(int(milliseconds / kSoftwareFadeFrames));
    }
    // The last pass shows the unshifted colours once more, this time with the fourth byte of the
    // copy instead of 0.
    TD3DLockedRect target;
    if (!d3dFailed(backBuffer.lockRect(target, nullptr, 0))) {
        copyColours(target, source, width_, height_, 0, false);
        backBuffer.unlockRect();
        endScene(nullptr);
    }
    copy.unlockRect();
}

void TGraphicsD3D::makeSnapshot() {
    if (sceneOpen_) logPrintf("WARNING: TGraphicsD3D::makeSnapshot() called during scene.\n");
    if (!checkDevice()) {
        replaceSnapshot();
        logPrintf("ERROR: TGraphicsD3D::makeSnapshot() canceled. Device not ready.\n");
        return;
    }
    const TD3DDisplayMode& desktop = platform_.getDesktop();
    TD3DSurface* surface = nullptr;
    // In windowed mode GetFrontBufferData delivers the whole desktop, so the surface must have the
    // desktop's size and not the window's. The call also requires this format.
    const TD3DResult result = device_->createOffscreenPlainSurface(
        windowed_ ? desktop.width : width_, windowed_ ? desktop.height : height_, TD3DFormat::A8R8G8B8,
        TD3DPool::SystemMem, surface);
    // From here on a failure leaves the earlier snapshot in place, unlike the branch for a device
    // that is not ready.
    if (d3dFailed(result)) {
        logPrintf("ERROR: TGraphicsD3D::makeSnapshot() canceled. CreateOffscreenPlainSurface() failed.\n");
        logDxError(result);
        return;
    }
    const TSurfaceRelease release{surface};
    readFrontBuffer(*surface);
}

// The snapshot record becomes a black picture of the first size.
void TGraphicsD3D::replaceSnapshot() {
    freeSnapshot();
    TGraphicsContext::get().getPictureLoader().setFormat(false, false);
    std::unique_ptr<TPixelBuffer> buffer = TGraphicsContext::get().getPictureLoader().createScreenPictureBuffer(width_, height_);
    // The old pixels are already freed at this point, so without a new buffer there is no picture
    // left.
    if (!buffer) return;
    snapshot_ = std::move(*buffer);
    if (snapshot_.bytesPerPixel != 4) return;
    for (int y = 0; y < snapshot_.height; ++y) {
        std::uint8_t* row = snapshot_.getRow(y);
        for (int x = 0; x < snapshot_.width; ++x) row[4 * x + 3] = 255;
    }
}

// The client area of a windowed device is cut out of the desktop, clamped to it; what lies
// beyond the desktop stays black.
bool TGraphicsD3D::readFrontBuffer(TD3DSurface& surface) {
    TD3DResult result = device_->getFrontBufferData(0, &surface);
    if (d3dFailed(result)) {
        logPrintf("ERROR: TGraphicsD3D::makeSnapshot() canceled. GetFrontBufferData() failed.\n");
        logDxError(result);
        return false;
    }
    const TD3DRect client = windowed_ ? clientOnScreen() : TD3DRect{0, 0, width_, height_};
    // With client.left at -10, a width_ of 640 and a desktop 1024 wide, columns 0 to 630 are read
    // and land 10 pixels, or 40 bytes, into each snapshot row.
    const TD3DRect clamped{std::max(0, client.left), std::max(0, client.top),
                           std::min(surface.pixels().width(), client.left + width_),
                           std::min(surface.pixels().height(), client.top + height_)};
    TD3DLockedRect locked;
    // A client area wholly off the desktop gives an empty rectangle, which is turned into an error
    // code here and shares the failure path below.
    result = clamped.left < clamped.right && clamped.top < clamped.bottom
                 ? surface.lockRect(locked, &clamped, D3DLock::kNoSysLock)
                 : D3DResult::kInvalidCall;
    if (d3dFailed(result)) {
        logPrintf(windowed_ ? "ERROR: TGraphicsD3D::makeSnapshot() Could not lock front-buffer (windowed mode)\n"
                            : "ERROR: TGraphicsD3D::makeSnapshot() Could not lock front-buffer (fullscreen)\n");
        logDxError(result);
        return false;
    }
    // The old snapshot is given up only now that the new pixels are locked and readable.
    replaceSnapshot();
    snapshot_.stride = 4 * width_;
    snapshot_.keyX = snapshot_.keyY = -2;
    if (snapshot_.hasPixels()) {
        // The lock covers only the clamped rectangle, so source rows count from clamped.top while
        // snapshot rows count from client.top.
        for (int y = clamped.top; y < clamped.bottom; ++y) {
            std::memcpy(snapshot_.getRow(y - client.top) + (clamped.left - client.left) * 4,
                        locked.bits + std::size_t(y - clamped.top) * locked.pitch,
                        std::size_t(clamped.right - clamped.left) * 4);
        }
    }
    surface.unlockRect();
    return true;
}

void TGraphicsD3D::snapshotToPicture(TSprite& sprite) {
    sprite.fromSnapshot(snapshot_);
}

void TGraphicsD3D::freeSnapshot() {
    snapshot_.freePixels();
}
