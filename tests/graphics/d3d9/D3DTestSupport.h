#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "graphics/PixelBuffer.h"
#include "graphics/WindowFrame.h"
#include "graphics/d3d9/GraphicsD3D.h"
#include "graphics/d3d9/Sleeper.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/d3d9/MemoryPresentTarget.h"
#include "support/LogCapture.h"

// A window whose client area lies at a place of the desktop.
class TFakeWindow : public TWindowFrame {
public:
    TFakeWindow(int left, int top, int width, int height) : rect_{left, top, left + width, top + height} {}
    TRect getWindowRect() const override { return rect_; }
    TRect getClientRect() const override { return TRect{0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top}; }
    void setVisible(bool) override {}
    void move(int left, int top, int width, int height, bool) override { rect_ = TRect{left, top, left + width, top + height}; }

private:
    TRect rect_;
};

// Keeps the waits instead of waiting.
class TRecordingSleeper : public TSleeper {
public:
    void sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    std::vector<int> sleeps;
};

// The Direct3D renderer on a software device: a width x height game in a window at (10, 4) of a
// desktop (64 x 48 unless given); its frames are recorded unless recording is cleared.
struct TD3DBackEnd {
    static constexpr int kLeft = 10;
    static constexpr int kTop = 4;

    TD3DBackEnd(int width = 32, int height = 16, int desktopWidth = 64, int desktopHeight = 48, bool recording = true)
        : width(width), height(height), target(width, height, recording, kLeft, kTop),
          platform(target, desktopWidth, desktopHeight),
          window(kLeft, kTop, width, height), graphics(std::make_unique<TGraphicsD3D>(platform, sleeper)) {}

    bool initialize(bool fullScreen = false) {
        return graphics->initialize(width, height, fullScreen, &window, &window, nullptr);
    }
    TD3DDevice& device() { return *graphics->getDevice(); }

    int width;
    int height;
    TLogCapture log;
    TMemoryPresentTarget target;
    TD3DPlatform platform;
    TFakeWindow window;
    TRecordingSleeper sleeper;
    std::unique_ptr<TGraphicsD3D> graphics;
};

// A blue-first, top-down 4-byte picture whose pixels come from colour(x, y) as 0xAARRGGBB.
inline TPixelBuffer makePicture(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    TPixelBuffer picture;
    picture.setPacked(width, height, 4);
    picture.redFirst = false;
    picture.allocatePixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            std::uint8_t* p = picture.getRow(y) + 4 * x;
            p[0] = std::uint8_t(c), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c >> 16), p[3] = std::uint8_t(c >> 24);
        }
    }
    return picture;
}

// An opaque picture with a different colour at every pixel.
inline std::uint32_t patternArgb(int x, int y) {
    return 0xFF000000u | std::uint32_t(x * 7 % 256) << 16 | std::uint32_t(y * 13 % 256) << 8 | std::uint32_t((x + y) % 256);
}
