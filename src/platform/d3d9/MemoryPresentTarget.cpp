#include "platform/d3d9/MemoryPresentTarget.h"

void TMemoryPresentTarget::showFrame(const TPixelSurface& frame) {
    ++frameCount_;
    // Without recording the one kept frame is overwritten in place.
    if (recording_ || frames_.empty()) {
        frames_.push_back(frame);
    } else {
        frames_.back() = frame;
    }
}

const TPixelSurface& TMemoryPresentTarget::lastFrame() const {
    static const TPixelSurface kNone;
    return frames_.empty() ? kNone : frames_.back();
}
