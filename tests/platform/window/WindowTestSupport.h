#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/MessageQueue.h"
#include "platform/window/RecordingProcedure.h"
#include "platform/window/SdlWindow.h"

// A test with a real window of kClientWidth x kClientHeight. Without a display it is skipped,
// unless PLAYER_REQUIRE_DISPLAY is set (the test script sets it where it starts a display).
class TWindowTest : public ::testing::Test {
protected:
    static constexpr int kClientWidth = 320;
    static constexpr int kClientHeight = 200;

    void SetUp() override {
        TWindowOptions options;
        options.title = kTitle;
        options.width = kClientWidth;
        options.height = kClientHeight;
        window = TSdlWindow::create(options, queue, procedure);
        if (window) return;
        if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "no window on the display the script started";
        GTEST_SKIP() << "no display can be opened";
    }

    // Names the window on the display apart from the windows of test programs running beside.
    const std::string kTitle = "test window " + std::to_string(getpid());
    TMessageQueue queue;
    TRecordingProcedure procedure;
    std::unique_ptr<TSdlWindow> window;
};
