/*
 * Fades the picture on the back surface in from black, and copies that surface into a snapshot for
 * sprites. fadeIn chooses the method: gamma ramps on the primary surface in full screen where the
 * device has them, otherwise darkened copies of the pixels, each shown through endScene. Both
 * fades hold the calling thread until the last step is over.
 */
#include <cstring>
#include <vector>

#include "base/Stopwatch.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/Sprite.h"
#include "graphics/ddraw/GraphicsDD.h"
#include "platform/ddraw/DDrawSurface.h"

// The fade-in and the snapshots of the DirectDraw back end. The fades wait by spinning.

namespace {

constexpr int kSoftwareFadeFrames = 9;
constexpr int kGammaSteps = 100;

// The share of the fade's time that gamma step i waits: 45, 35 and 20 percent of it over the
// three thirds of the steps.
double gammaStepShare(int step) {
    // gammaFade runs 101 steps, 0 to 100, which split into 34, 34 and 33. The shares are 0.45 /
    // 34, 0.35 / 34 and 0.20 / 33, so they add up to 1; another kGammaSteps needs new values.
    if (step < 34) return 0.013235294117647059;
    if (step < 68) return 0.010294117647058823;
    return 0.0060606060606060615;
}

}  // namespace

bool TGraphicsDD::fadeIn(double milliseconds) {
    if (!back_ || !primary_) return false;
    if (!windowed_ && primaryGamma_) return gammaFade(milliseconds);
    return softwareFade(milliseconds);
}

bool TGraphicsDD::softwareFade(double milliseconds) {
    const std::size_t rowBytes = std::size_t(width_) * 4;
    // Every step darkens this untouched copy; shifting the back surface itself would lose bits
    // that no later step could bring back.
    std::vector<std::uint8_t> saved(rowBytes * height_);
    TDDSurfaceDesc locked;
    if (ddFailed(back_->lock(nullptr, locked, kDDLockWait))) return false;
    for (int y = 0; y < height_; ++y)
        std::memcpy(&saved[y * rowBytes], locked.bits + std::size_t(y) * locked.pitch, rowBytes);
    if (ddFailed(back_->unlock())) return false;
    TStopwatch step;
    // Shift 8 gives black and shift 0 the full picture: a byte of 200 goes through 0, 1, 3, 6, 12,
    // 25, 50, 100 and 200.
    for (int shift = kSoftwareFadeFrames - 1; shift >= 0; --shift) {
        step.restart();
        // The surface is locked anew for each step, as it must be unlocked before endScene can
        // show it. The whole picture is rewritten because a flip exchanges the buffers.
        if (ddFailed(back_->lock(nullptr, locked, kDDLockWait))) return false;
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* out = locked.bits + std::size_t(y) * locked.pitch;
            const std::uint8_t* in = &saved[y * rowBytes];
            for (int x = 0; x < width_; ++x, out += 4, in += 4) {
                for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(in[c] >> shift);
            }
        }
        if (ddFailed(back_->unlock())) return false;
        endScene(nullptr);
        // Each of the nine steps lasts a ninth of the time, counted from before the pixel work:
        // 900 ms gives steps of 100 ms.
        step.waitUntil(milliseconds * 0.1111111111111111);
    }
    return true;
}

// The fade ends at (entry / 100) x 100 of each saved entry; the saved ramp itself is not set
// back.
bool TGraphicsDD::gammaFade(double milliseconds) {
    TDDGammaRamp saved;
    primary_->getGammaRamp(saved);
    TDDGammaRamp ramp;
    primary_->setGammaRamp(0, ramp);
    endScene(nullptr);
    TStopwatch step;
    for (int i = 0; i <= kGammaSteps; ++i) {
        step.restart();
        for (int e = 0; e < 256; ++e) {
            // The integer division comes first, so 65535 gives 655 per step and ends at 65500, and
            // an entry below 100 stays 0.
            ramp.red[e] = std::uint16_t(saved.red[e] / kGammaSteps * i);
            ramp.green[e] = std::uint16_t(saved.green[e] / kGammaSteps * i);
            ramp.blue[e] = std::uint16_t(saved.blue[e] / kGammaSteps * i);
        }
        primary_->setGammaRamp(0, ramp);
        step.waitUntil(milliseconds * gammaStepShare(i));
    }
    return true;
}

void TGraphicsDD::makeSnapshot() {
    if (!back_) return;
    TDDSurfaceDesc locked;
    if (ddFailed(back_->lock(nullptr, locked, kDDLockWait))) return;
    // The old snapshot is dropped only after the lock has succeeded, so a failed lock leaves it in
    // place. If the loader then gives no buffer, the snapshot stays empty.
    freeSnapshot();
    TGraphicsPictureLoader& loader = TGraphicsContext::get().getPictureLoader();
    loader.setFormat(false, false);
    std::unique_ptr<TPixelBuffer> buffer = loader.createScreenPictureBuffer(width_, height_);
    if (buffer) {
        snapshot_ = std::move(*buffer);
        snapshot_.stride = width_ * 4;
        // The surface's fourth byte means nothing; the snapshot's alpha is opaque.
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* row = snapshot_.getRow(y);
            std::memcpy(row, locked.bits + std::size_t(y) * locked.pitch, std::size_t(width_) * 4);
            for (int x = 0; x < width_; ++x) row[4 * x + 3] = 255;
        }
    }
    back_->unlock();
}

void TGraphicsDD::snapshotToPicture(TSprite& sprite) {
    sprite.fromSnapshot(snapshot_);
}

void TGraphicsDD::freeSnapshot() {
    snapshot_.freePixels();
}
