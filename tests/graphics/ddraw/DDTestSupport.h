#pragma once

#include <memory>

#include "graphics/d3d9/D3DTestSupport.h"
#include "graphics/ddraw/GraphicsDD.h"
#include "platform/ddraw/DDrawPlatform.h"
#include "platform/time/Clock.h"

// The DirectDraw renderer on the software surfaces: a width x height game in a window at
// (10, 4) of a 64 x 48 desktop of the given format; every frame shown is recorded.
struct TDDBackEnd {
    static constexpr int kLeft = 10;
    static constexpr int kTop = 4;

    explicit TDDBackEnd(int width = 32, int height = 16, TD3DFormat desktop = TD3DFormat::X8R8G8B8)
        : width(width),
          height(height),
          target(width, height, true, kLeft, kTop),
          platform(target, 64, 48, desktop),
          window(kLeft, kTop, width, height),
          graphics(std::make_unique<TGraphicsDD>(platform)) {}

    bool initialize(bool fullScreen = false) {
        return graphics->initialize(width, height, fullScreen, &window, &window, nullptr);
    }
    const TDDCounters& counters() { return platform.counters(); }
    const TPixelSurface& frame() const { return target.lastFrame(); }

    int width;
    int height;
    TLogCapture log;
    TMemoryPresentTarget target;
    TDDPlatform platform;
    TFakeWindow window;
    std::unique_ptr<TGraphicsDD> graphics;
};

// A clock that moves on by a millisecond at every reading, so that busy waits end.
class TRunningClock : public TClock {
public:
    TRunningClock() { setClock(this); }
    ~TRunningClock() override { setClock(nullptr); }
    TRunningClock(const TRunningClock&) = delete;
    TRunningClock& operator=(const TRunningClock&) = delete;
    uint32_t milliseconds() const override { return now_++; }

private:
    mutable uint32_t now_ = 0;
};
