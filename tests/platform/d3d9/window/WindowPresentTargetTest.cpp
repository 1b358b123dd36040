/*
 * Runs a Direct3D device against a real SDL window and checks, by reading window pixels, what a
 * present shows. The fixture builds a chain in which each part takes the one before it: window,
 * present target, platform, Direct3D object; makeDevice then adds the device. presentRed clears
 * and presents one frame, and isRed looks at the window surface afterwards. One test covers a
 * windowed device, the other a full-screen device that a reset brings back to a window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/d3d9/D3D.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/d3d9/WindowPresentTarget.h"
#include "platform/window/FrameFit.h"
#include "platform/window/InputWaiter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/RecordingProcedure.h"
#include "platform/window/SdlWindow.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr std::uint32_t kRed = 0xFFFF0000u;

// The game's window with a Direct3D device presenting into it; skipped without a display.
class WindowPresentTarget : public ::testing::Test {
protected:
    void SetUp() override {
        TWindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        window = TSdlWindow::create(options, queue, procedure);
        if (!window) {
            // With this variable set a missing display is a failure, so a run that is meant to
            // have one cannot pass by skipping.
            if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "no window on the display the script started";
            GTEST_SKIP() << "no display can be opened";
        }
        target = std::make_unique<TWindowPresentTarget>(*window);
        platform = std::make_unique<TD3DPlatform>(*target, 1920, 1080);
        direct3D = TD3D::create(*platform, kD3DSdkVersion);
        ASSERT_TRUE(direct3D);
    }

    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when device is still null. The
        // device goes before the objects it was built on, which the members' destructors free
        // afterwards.
        if (device) device->release();
    }

    void makeDevice(bool windowed) {
        TD3DPresentParameters parameters;
        parameters.windowed = windowed;
        // A windowed device gets zeros and must write the client size back into parameters, as the
        // checks after createDevice show.
        parameters.backBufferWidth = windowed ? 0 : kWidth;
        parameters.backBufferHeight = windowed ? 0 : kHeight;
        parameters.backBufferFormat = TD3DFormat::X8R8G8B8;
        ASSERT_EQ(direct3D->createDevice(0, TD3DDeviceType::Hal, window.get(), 0, parameters, device), D3DResult::kOk);
        EXPECT_EQ(parameters.backBufferWidth, kWidth);
        EXPECT_EQ(parameters.backBufferHeight, kHeight);
    }

    void presentRed() {
        device->clear(nullptr, kD3DClearTarget, kRed, 1, 0);
        ASSERT_EQ(device->present(), D3DResult::kOk);
    }

    // Whether the window surface's pixel is red.
    bool isRed(int x, int y) {
        // Fetched anew on each call, since SDL invalidates the surface when the window changes
        // size.
        SDL_Surface* surface = SDL_GetWindowSurface(window->getSdlWindow());
        std::uint32_t pixel = 0;
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch;
        std::memcpy(&pixel, row + std::size_t(x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return r == 255 && g == 0 && b == 0;
    }

    TMessageQueue queue;
    TRecordingProcedure procedure;
    std::unique_ptr<TSdlWindow> window;
    std::unique_ptr<TWindowPresentTarget> target;
    std::unique_ptr<TD3DPlatform> platform;
    std::unique_ptr<TD3D> direct3D;
    TD3DDevice* device = nullptr;
};

TEST_F(WindowPresentTarget, AWindowedDeviceTakesTheClientSizeAndFillsTheWindow) {
    makeDevice(true);
    EXPECT_FALSE(window->isFullScreen());
    presentRed();
    EXPECT_TRUE(isRed(0, 0));
    EXPECT_TRUE(isRed(kWidth - 1, kHeight - 1));
}

TEST_F(WindowPresentTarget, AFullScreenDeviceShowsItsFrameFittedWithBlackBarsAndAResetLeavesIt) {
    makeDevice(false);
    ASSERT_TRUE(window->isFullScreen());
    window->setVisible(true);
    settle(queue);
    presentRed();
    int width = 0, height = 0;
    window->getDrawableSize(width, height);
    const TFrameFit fit = fitFrame(kWidth, kHeight, width, height);
    // A 64 by 48 frame at the full height of a 1920 by 1080 display is 1440 wide and leaves 480
    // columns for bars. Without side bars the probes at fit.x - 1 and fit.x + fit.width would lie
    // outside the window.
    ASSERT_LT(fit.width, width) << "the display has the frame's aspect: no bars to see";
    EXPECT_TRUE(isRed(fit.x, fit.y));
    EXPECT_TRUE(isRed(fit.x + fit.width - 1, fit.y + fit.height - 1));
    EXPECT_FALSE(isRed(fit.x - 1, fit.y));
    EXPECT_FALSE(isRed(fit.x + fit.width, fit.y + fit.height - 1));
    TD3DPresentParameters parameters;
    parameters.windowed = true;
    ASSERT_EQ(device->reset(parameters), D3DResult::kOk);
    EXPECT_FALSE(window->isFullScreen());
}

}  // namespace
