#include "platform/d3d9/MemoryPresentTarget.h"

void TMemoryPresentTarget::showFrame(const TPixelSurface& frame) {
    ++frameCount_;
    if (!recording_) frames_.clear();
    frames_.push_back(frame);
}

const TPixelSurface& TMemoryPresentTarget::lastFrame() const {
    static const TPixelSurface kNone;
    return frames_.empty() ? kNone : frames_.back();
}
