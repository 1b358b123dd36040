/*
 * Puts movie frames on the screen through the back buffer of the renderer's device.
 * StartPresenting fetches device and back buffer, PresentImage works out the destination rectangle
 * at the first frame and reuses it for the following ones, and StopPresenting lets both go. Two
 * flags carry the state between calls: firstFrame_ asks for a placement, placed_ tells whether
 * there is a rectangle to draw to.
 */
#include "media/IMovieImagePresenter.h"

#include "base/Log.h"
#include "media/MovieRenderer.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/media/GraphResult.h"
#include "platform/media/VideoSurface.h"

// Only logs, so StopPresenting has to run first to give the reference back.
IMovieImagePresenter::~IMovieImagePresenter() {
    if (backBuffer_) logPrintf("~IMovieImagePresenter() Memory-leak: Back-buffer still referenced\n");
}

int32_t IMovieImagePresenter::StartPresenting() {
    device_ = renderer_ ? renderer_->getDevice() : nullptr;
    // A second start without a stop in between would otherwise lose the reference from the first.
    if (backBuffer_) backBuffer_->release();
    backBuffer_ = nullptr;
    if (!device_ || d3dFailed(device_->getBackBuffer(0, 0, backBuffer_))) {
        backBuffer_ = nullptr;
        return D3DResult::kFail;
    }
    firstFrame_ = true;
    placed_ = false;
    return graph_result::kOk;
}

int32_t IMovieImagePresenter::StopPresenting() {
    device_ = nullptr;
    if (backBuffer_) backBuffer_->release();
    backBuffer_ = nullptr;
    return graph_result::kOk;
}

int32_t IMovieImagePresenter::PresentImage(TD3DSurface* surface) {
    if (!device_) {
        logPrintf("IMovieImagePresenter::PresentImage() Call StartPresenting first\n");
        return graph_result::kOk;
    }
    // A failed placement leaves firstFrame_ set, so the next frame tries again.
    if (firstFrame_ && !placeFirstFrame(*surface)) return D3DResult::kFail;
    // device_ stays set when StartPresenting could not get the back buffer, so the check above
    // does not cover that case.
    if (!backBuffer_) {
        logPrintf("IMovieImagePresenter::PresentImage() Call StartPresenting first\n");
        return graph_result::kOk;
    }
    if (!placed_) return graph_result::kOk;  // an empty frame or window: nothing to show
    // Windowed too, the whole back buffer is cleared and presented, so the frame shows at its
    // rectangle whatever the window size.
    renderer_->clear(0);
    const TD3DResult result =
        device_->stretchRect(surface, nullptr, backBuffer_, &destRect_, TD3DFilter::None);
    if (d3dFailed(result)) {
        logPrintf("StretchRect() failed: ");
        logDxError(result);
    }
    device_->present();
    return graph_result::kOk;
}

bool IMovieImagePresenter::placeFirstFrame(TD3DSurface& surface) {
    TD3DSurfaceDesc desc;
    const TD3DResult result = surface.getDesc(desc);
    if (d3dFailed(result)) {
        logPrintf("IMovieImagePresenter::PresentImage() GetDesc() failed\n");
        logDxError(result);
        return false;
    }
    // From here the rectangle is fixed: a new window size or scale setting counts only after the
    // next StartPresenting.
    firstFrame_ = false;
    if (!window_) return true;
    const TRect client = window_->getClientRect();
    const TD3DRect area{client.left, client.top, client.right, client.bottom};
    placed_ = placeFrame(desc.width, desc.height, area, scaleToWindow_, destRect_);
    if (!placed_) return true;
    if (scaleToWindow_) {
        logPrintf("Video is scaled, rendering video (%dx%d) into (%dx%d)\n", desc.width, desc.height,
                  destRect_.width(), destRect_.height());
    } else {
        logPrintf("Video is not scaled\n");
    }
    return true;
}

bool IMovieImagePresenter::placeFrame(int width, int height, const TD3DRect& client, bool scaleToWindow,
                                      TD3DRect& dest) {
    const int clientWidth = client.width();
    const int clientHeight = client.height();
    if (width <= 0 || height <= 0 || clientWidth <= 0 || clientHeight <= 0) return false;
    if (!scaleToWindow) {
        dest.left = (client.left + client.right) / 2 - width / 2;
        dest.top = (client.top + client.bottom) / 2 - height / 2;
        dest.right = dest.left + width;
        dest.bottom = dest.top + height;
    } else if (float(width) / float(height) >= float(clientWidth) / float(clientHeight)) {
        // The frame is relatively wider than the client, so it takes the full width. 1920x800 in
        // 800x600 gives h = 800 x 800 / 1920 = 333, top 300 - 166 = 134 and bottom 467.
        // Multiplying first keeps the precision that an early integer division would lose.
        const int h = int(uint32_t(clientWidth) * uint32_t(height) / uint32_t(width));
        dest.left = client.left;
        dest.right = client.right;
        dest.top = (client.top + client.bottom) / 2 - h / 2;
        dest.bottom = dest.top + h;
    } else {
        // The narrower frame takes the full height: 640x480 in 1920x1080 gives w = 1440, left 960
        // - 720 = 240 and right 1680.
        const int w = int(uint32_t(clientHeight) * uint32_t(width) / uint32_t(height));
        dest.top = client.top;
        dest.bottom = client.bottom;
        dest.left = (client.left + client.right) / 2 - w / 2;
        dest.right = dest.left + w;
    }
    return true;
}
