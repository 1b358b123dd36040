#pragma once

#include "engine/MovieScreen.h"
#include "graphics/RendererVideoSurface.h"
#include "shell/CurrentMovieRenderer.h"
#include "shell/StartSettings.h"

class TMessageQueue;
class TShellPlatform;

// The game window as the movies play in it: the window the platform made, its queue, the
// current renderer and the renderer mode of the run.
class TPlayerMovieScreen : public TMovieScreen {
public:
    // Both borrowed.
    TPlayerMovieScreen(TMessageQueue& queue, const TShellPlatform& platform, TRendererMode mode);

    TMovieWindow getMovieWindow(const TWindowState& window) override;
    TMovieRenderer* getMovieRenderer() override { return &renderer_; }
    int32_t getRendererMode() const override { return static_cast<int32_t>(mode_); }

private:
    TMessageQueue& queue_;
    const TShellPlatform& platform_;
    TRendererMode mode_;
    TRendererVideoSurface surface_{0, 0};
    TCurrentMovieRenderer renderer_;
};
