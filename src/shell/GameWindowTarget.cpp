/*
 * Forwards the Direct3D output calls to a present target that is made at the first call after the
 * platform has a window. Until then, calls do nothing or give a fallback answer.
 */
#include "shell/GameWindowTarget.h"

#include "shell/ShellPlatform.h"

TGameWindowTarget::TGameWindowTarget(const TShellPlatform& platform, int width, int height)
    : platform_(platform), width_(width), height_(height) {}

TWindowPresentTarget* TGameWindowTarget::target() const {
    // While there is no window nothing is kept, so the next call asks again. The member is mutable
    // because the const clientRect may be the call that makes it.
    if (!target_ && platform_.getWindow()) target_ = std::make_unique<TWindowPresentTarget>(*platform_.getWindow());
    return target_.get();
}

void TGameWindowTarget::showFrame(const TPixelSurface& frame) {
    if (TWindowPresentTarget* shown = target()) shown->showFrame(frame);
}

TD3DRect TGameWindowTarget::clientRect() const {
    if (const TWindowPresentTarget* shown = target()) return shown->clientRect();
    return TD3DRect{0, 0, width_, height_};
}

bool TGameWindowTarget::enterFullScreen(int width, int height) {
    TWindowPresentTarget* shown = target();
    return shown && shown->enterFullScreen(width, height);
}

void TGameWindowTarget::leaveFullScreen() {
    if (TWindowPresentTarget* shown = target()) shown->leaveFullScreen();
}
