#include <algorithm>

#include "graphics/VideoFrame.h"
#include "graphics/d3d9/GraphicsD3D.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DSurface.h"

namespace {

// Writes the frame's part over the destination (inclusive), each pixel the nearest of the
// part's, clipped to the surface.
void writeFrame(const TVideoFrame& frame, const TRect& destination, TPixelSurface& pixels) {
    const int width = destination.right - destination.left + 1;
    const int height = destination.bottom - destination.top + 1;
    if (width <= 0 || height <= 0) return;
    const int top = std::max(0, destination.top), bottom = std::min(pixels.height() - 1, destination.bottom);
    const int left = std::max(0, destination.left), right = std::min(pixels.width() - 1, destination.right);
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* row = frame.row(int(std::int64_t(y - destination.top) * frame.height() / height));
        for (int x = left; x <= right; ++x) {
            const std::uint8_t* p = row + std::int64_t(x - destination.left) * frame.width() / width * 3;
            pixels.writeArgb(x, y, 0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
        }
    }
}

}  // namespace

// The frame goes straight to the window, outside any scene: into the back buffer, which is
// then presented.
bool TGraphicsD3D::drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                                  const std::uint8_t* bits) {
    TVideoFrame frame;
    if (!device_ || !frame.open(header, source, bits)) return false;
    TD3DSurface* backBuffer = nullptr;
    if (d3dFailed(device_->getBackBuffer(0, 0, backBuffer))) return false;
    writeFrame(frame, destination, backBuffer->pixels());
    backBuffer->release();
    return !d3dFailed(device_->present());
}
