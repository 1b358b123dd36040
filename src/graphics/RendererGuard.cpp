/*
 * Swaps the context's current renderer on construction and puts the saved one back on destruction,
 * so nested guards must end in the reverse order of their making.
 */
#include "graphics/RendererGuard.h"

#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"

TRendererGuard::TRendererGuard(TGraphics* renderer) : previous_(TGraphicsContext::get().current_) {
    TGraphicsContext::get().current_ = renderer;
}

TRendererGuard TRendererGuard::pictureLoader() {
    TGraphicsContext& context = TGraphicsContext::get();
    const TGraphics* current = context.getCurrent();
    // A picture loader that is already current is simply made current again.
    if (current && current->isPictureLoader()) return TRendererGuard(context.current_);
    return TRendererGuard(&context.getPictureLoader());
}

TRendererGuard::~TRendererGuard() {
    TGraphicsContext::get().current_ = previous_;
}
