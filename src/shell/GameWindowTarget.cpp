#include "shell/GameWindowTarget.h"

#include "shell/ShellPlatform.h"

TGameWindowTarget::TGameWindowTarget(const TShellPlatform& platform, int width, int height)
    : platform_(platform), width_(width), height_(height) {}

TSdlPresentTarget* TGameWindowTarget::target() const {
    if (!target_ && platform_.getWindow())
        target_ = std::make_unique<TSdlPresentTarget>(platform_.getWindow()->getSdlWindow(), width_, height_);
    return target_.get();
}

void TGameWindowTarget::showFrame(const TPixelSurface& frame) {
    if (TSdlPresentTarget* shown = target()) shown->showFrame(frame);
}

TD3DRect TGameWindowTarget::clientRect() const {
    if (const TSdlPresentTarget* shown = target()) return shown->clientRect();
    return TD3DRect{0, 0, width_, height_};
}
