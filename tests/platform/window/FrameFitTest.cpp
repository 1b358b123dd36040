/*
 * Checks how a frame is scaled into an output with its aspect kept, and how output points map back
 * to frame pixels. fitFrame gives the rectangle that outputToFrame then needs together with the
 * same frame size.
 */
#include <gtest/gtest.h>

#include "platform/window/FrameFit.h"

namespace {

struct TFitCase {
    int frameWidth, frameHeight, outputWidth, outputHeight;
    TFrameFit expected;
};

TEST(FrameFit, ScalesToTheLargerSideAndCentresTheOther) {
    // In the first row the width would allow 3 times and the height only 2.25, so the smaller
    // wins: 1440 by 1080, with (1920 - 1440) / 2 = 240 left on each side.
    const TFitCase cases[] = {
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {1280, 720, 1024, 768, {0, 96, 1024, 576}},    // bars above and below
        {640, 480, 640, 480, {0, 0, 640, 480}},        // a window: the whole surface
        {800, 600, 640, 480, {0, 0, 640, 480}},        // shrunk, same aspect
        {3, 2, 100, 100, {0, 16, 100, 67}},            // 66.7 rounds to 67, the odd pixel goes below
        {1, 1000, 1920, 1080, {959, 0, 1, 1080}},      // a sliver keeps at least a pixel
        {0, 480, 1920, 1080, {0, 0, 0, 0}},            // no frame: nothing to draw
        {640, 480, 1920, 0, {0, 0, 0, 0}},             // no output
        {-640, 480, 1920, 1080, {0, 0, 0, 0}},
    };
    for (const TFitCase& c : cases) {
        const TFrameFit fit = fitFrame(c.frameWidth, c.frameHeight, c.outputWidth, c.outputHeight);
        SCOPED_TRACE(::testing::Message() << c.frameWidth << "x" << c.frameHeight << " in " << c.outputWidth
                                          << "x" << c.outputHeight);
        EXPECT_EQ(fit.x, c.expected.x);
        EXPECT_EQ(fit.y, c.expected.y);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
    }
}

TEST(FrameFit, HugeSizesDoNotOverflow) {
    // A product of two such sizes reaches 4e18, far beyond 32 bits but within a signed 64-bit
    // integer. The scale is 1, and (2000000000 - 1000000000) / 2 gives the y.
    const TFrameFit fit = fitFrame(2000000000, 1000000000, 2000000000, 2000000000);
    EXPECT_EQ(fit.width, 2000000000);
    EXPECT_EQ(fit.height, 1000000000);
    EXPECT_EQ(fit.y, 500000000);
}

struct TPointCase {
    int x, y, frameX, frameY;
};

TEST(FrameFit, OutputPointsMapBackToFramePixelsAndClampOutside) {
    const TFrameFit fit = fitFrame(640, 480, 1920, 1080);  // 1.5 times, from x 240
    // A point loses the fit's offset, is divided by the scale of 2.25 and rounded down: x 243
    // gives 3 / 2.25 = 1.33, so 1. At 1680 the result would be 640, one past the last column, and
    // is clamped to 639.
    const TPointCase cases[] = {
        {240, 0, 0, 0},         {1679, 1079, 639, 479}, {960, 540, 320, 240},  {241, 1, 0, 0},
        {243, 3, 1, 1},         {0, 540, 0, 240},       {1919, 540, 639, 240}, {-50, -50, 0, 0},
        {5000, 5000, 639, 479}, {1680, 1080, 639, 479},
    };
    for (const TPointCase& c : cases) {
        const TPoint frame = outputToFrame(fit, 640, 480, c.x, c.y);
        EXPECT_EQ(frame.x, c.frameX) << "at " << c.x << "," << c.y;
        EXPECT_EQ(frame.y, c.frameY) << "at " << c.x << "," << c.y;
    }
}

TEST(FrameFit, AnEmptyFitMapsEverythingToTheOrigin) {
    // The fit has no width or height here, so the mapping cannot divide by them.
    const TPoint frame = outputToFrame(fitFrame(0, 0, 100, 100), 0, 0, 50, 50);
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
}

}  // namespace
