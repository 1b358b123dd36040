/*
 * Keeps a clipper alive by its reference count and takes its area from the platform's present
 * target; the bound window only decides whether there is one.
 */
#include "platform/ddraw/DDrawClipper.h"

#include "platform/d3d9/PresentTarget.h"
#include "platform/ddraw/DDrawPlatform.h"

TDDClipper::TDDClipper(TDDPlatform& platform) : platform_(platform) {
    ++platform_.counters().liveObjects;
}

TDDClipper::~TDDClipper() {
    --platform_.counters().liveObjects;
}

int TDDClipper::release() {
    const int left = --references_;
    if (left == 0) delete this;
    return left;
}

TD3DRect TDDClipper::clipRect() const {
    return window_ ? platform_.getTarget().clientRect() : TD3DRect{};
}
