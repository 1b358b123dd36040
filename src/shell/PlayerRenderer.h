#pragma once

#include <memory>

#include "graphics/RendererGuard.h"
#include "graphics/d3d9/Sleeper.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/gl/SdlGlProvider.h"
#include "shell/GameWindowTarget.h"
#include "shell/StartSettings.h"

class TGraphics;
class TMessageBox;

// The one renderer of the run, with what it is made on, current while it exists.
class TPlayerRenderer {
public:
    // Mode 2 is OpenGL; every other mode Direct3D 9 (DirectDraw is not offered), on a desktop
    // of desktopWidth x desktopHeight. platform and boxes are borrowed.
    TPlayerRenderer(TRendererMode mode, const TShellPlatform& platform, TMessageBox& boxes, int desktopWidth,
                    int desktopHeight);
    // Cleans the renderer up.
    ~TPlayerRenderer();
    TPlayerRenderer(const TPlayerRenderer&) = delete;
    TPlayerRenderer& operator=(const TPlayerRenderer&) = delete;

private:
    TSdlGlProvider glProvider_;
    TGameWindowTarget target_;
    TD3DPlatform d3dPlatform_;
    TThreadSleeper sleeper_;
    std::unique_ptr<TGraphics> graphics_;
    std::unique_ptr<TRendererGuard> current_;
};
