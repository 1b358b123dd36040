#include "platform/window/FrameFit.h"

#include <algorithm>
#include <cstdint>

namespace {

// The frame coordinate under output coordinate at, along one axis of length size shown over
// [start, start + shown).
int toFrameAxis(int at, int start, int shown, int size) {
    if (shown <= 0 || size <= 0) return 0;
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t(at) - start, 0, shown - 1);
    return int(offset * size / shown);
}

}  // namespace

TFrameFit fitFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    TFrameFit fit;
    // Cross-multiplied so that no fraction decides which side limits the scale.
    if (std::int64_t(outputWidth) * frameHeight <= std::int64_t(outputHeight) * frameWidth) {
        fit.width = outputWidth;
        fit.height =
            int((std::int64_t(outputWidth) * frameHeight * 2 + frameWidth) / (2 * std::int64_t(frameWidth)));
    } else {
        fit.height = outputHeight;
        fit.width = int((std::int64_t(outputHeight) * frameWidth * 2 + frameHeight) /
                        (2 * std::int64_t(frameHeight)));
    }
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    fit.x = (outputWidth - fit.width) / 2;
    fit.y = (outputHeight - fit.height) / 2;
    return fit;
}

TPoint outputToFrame(const TFrameFit& fit, int frameWidth, int frameHeight, int x, int y) {
    return TPoint{toFrameAxis(x, fit.x, fit.width, frameWidth),
                  toFrameAxis(y, fit.y, fit.height, frameHeight)};
}
