#include "platform/ddraw/DDrawClipper.h"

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
