/*
 * Builds the renderer for the chosen mode on platform members that are declared before it, and
 * makes it current until destruction.
 */
#include "shell/PlayerRenderer.h"

#include "graphics/d3d9/GraphicsD3D.h"
#include "graphics/opengl/GraphicsGL.h"

TPlayerRenderer::TPlayerRenderer(TRendererMode mode, const TShellPlatform& platform, TMessageBox& boxes,
                                 int desktopWidth, int desktopHeight)
    : target_(platform, desktopWidth, desktopHeight), d3dPlatform_(target_, desktopWidth, desktopHeight) {
    if (mode == TRendererMode::kOpenGl)
        graphics_ = std::make_unique<TGraphicsGL>(glProvider_, boxes);
    else
        graphics_ = std::make_unique<TGraphicsD3D>(d3dPlatform_, sleeper_);
    current_ = std::make_unique<TRendererGuard>(graphics_.get());
}

TPlayerRenderer::~TPlayerRenderer() {
    // Cleanup runs while the renderer is still current; the guard goes next, before the renderer
    // it was given is destroyed.
    graphics_->cleanup();
    current_.reset();
}
