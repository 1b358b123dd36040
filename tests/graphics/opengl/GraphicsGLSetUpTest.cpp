/*
 * Runs the OpenGL renderer's start-up, shutdown and buffer sizing without opening a display. A
 * scripted provider stands in for the window system: it fails at the step a test picks and lists
 * the calls it gets as text, while a recording message box keeps what a user would have been
 * shown. Tests that need a renderer build the provider and the box first and lend it both, so the
 * two outlive it. They then compare the recorded calls, boxes, log text or returned buffer with
 * what is expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphics/opengl/GraphicsGL.h"
#include "graphics/opengl/ScriptedGlProvider.h"
#include "platform/window/RecordingMessageBox.h"
#include "store/SpriteDef.h"
#include "support/LogCapture.h"

namespace {

using TStep = TScriptedGlProvider::TStep;

// The whole entry has to match, so a call recorded with an argument is found only when the
// argument is part of the name, as in "setPixelFormat 7".
bool called(const TScriptedGlProvider& provider, const std::string& name) {
    return std::find(provider.calls.begin(), provider.calls.end(), name) != provider.calls.end();
}

TEST(GraphicsGLSetUp, AFailedContextShowsItsMessageAndInitialiseAnswersFalse) {
    const struct {
        TStep failing;
        std::vector<std::string> texts;
        std::vector<unsigned> styles;
    } cases[] = {
        // Without a surface initialise goes on and fails at the pixel format.
        {TStep::Surface, {"GetDC Failed", "ChoosePixelFormat failed"}, {kMbOk, kMbIconHand}},
        {TStep::Choose, {"ChoosePixelFormat failed"}, {kMbIconHand}},
        {TStep::Set, {"SetPixelFormat failed"}, {kMbIconHand}},
        {TStep::Create, {"wglCreateContext Failed"}, {kMbOk}},
        {TStep::MakeCurrent, {"wglCreateContext Failed"}, {kMbOk}},
    };
    for (const auto& c : cases) {
        TScriptedGlProvider provider;
        provider.failing = c.failing;
        TRecordingMessageBox box;
        TGraphicsGL renderer(provider, box);
        EXPECT_FALSE(renderer.initialize(640, 480, false, nullptr, nullptr, nullptr));
        // Texts and styles run in parallel, one entry for each box in the order shown. The count
        // is asserted first because the loop below indexes the recorded boxes by the expected
        // number.
        ASSERT_EQ(box.shown.size(), c.texts.size()) << int(c.failing);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(box.shown[i].text, c.texts[i]);
            EXPECT_EQ(box.shown[i].caption, "Error");
            EXPECT_EQ(box.shown[i].style, c.styles[i]);
        }
        EXPECT_FALSE(called(provider, "swapBuffers"));
    }
}

TEST(GraphicsGLSetUp, ThePixelFormatAsksForADoubleBufferedWindowOf32ColourBitsAndNothingElse) {
    TScriptedGlProvider provider;
    // Failing at Set ends the start after the format was requested and its setting tried, so both
    // are on record and no context is needed.
    provider.failing = TStep::Set;
    TRecordingMessageBox box;
    TGraphicsGL renderer(provider, box);
    renderer.initialize(640, 480, false, nullptr, nullptr, nullptr);
    const TGlPixelFormat& format = provider.requested;
    EXPECT_EQ(format.flags, kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer);
    EXPECT_EQ(format.pixelType, kPfdTypeRgba);
    EXPECT_EQ(format.colourBits, 32);
    // One sum covers four counts: as long as none is negative, a total of 0 means that each is 0.
    EXPECT_EQ(format.alphaBits + format.depthBits + format.stencilBits + format.accumBits, 0);
    EXPECT_TRUE(called(provider, "setPixelFormat 7"));
}

// No step is scripted to fail here, so the failure comes after the context calls. It goes to the
// log and opens no message box.
TEST(GraphicsGLSetUp, AContextWhoseOpenGlCannotBeReadIsAnInitializationError) {
    TScriptedGlProvider provider;
    TRecordingMessageBox box;
    TLogCapture log;
    TGraphicsGL renderer(provider, box);
    EXPECT_FALSE(renderer.initialize(640, 480, true, nullptr, nullptr, nullptr));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(log.contains("OpenGL initialization error: ")) << log.text();
    EXPECT_TRUE(called(provider, "swapBuffers"));  // the one black frame of a full-screen start
}

TEST(GraphicsGLSetUp, CleanupGivesTheContextAndSurfaceBackOnce) {
    TScriptedGlProvider provider;
    TRecordingMessageBox box;
    {
        // The inner block destroys the renderer before the calls are counted, so a second release
        // from its destructor after the explicit cleanup would show up as 2.
        TGraphicsGL renderer(provider, box);
        renderer.initialize(640, 480, false, nullptr, nullptr, nullptr);
        EXPECT_TRUE(renderer.cleanup());
    }
    EXPECT_EQ(std::count(provider.calls.begin(), provider.calls.end(), "deleteContext"), 1);
    EXPECT_EQ(std::count(provider.calls.begin(), provider.calls.end(), "releaseSurface"), 1);
}

TEST(GraphicsGLSetUp, FadeInAnswersTrueAtOnce) {
    TScriptedGlProvider provider;
    TRecordingMessageBox box;
    TGraphicsGL renderer(provider, box);
    // The renderer was never initialised, and the empty call list shows that the fade neither
    // swaps buffers nor touches the provider in another way.
    EXPECT_TRUE(renderer.fadeIn(2000.0));
    EXPECT_TRUE(provider.calls.empty());
}

TEST(GraphicsGLSetUp, TextureSidesArePowersOfTwoFromTwoUp) {
    // Sides round up: 3 gives 4 and 257 gives 512, while 0 and 1 are raised to 2. The last case
    // stops at 1 << 30, because the next power, 1 << 31, does not fit in an int.
    const struct {
        int width, height, textureWidth, textureHeight;
    } cases[] = {{0, 1, 2, 2},       {2, 3, 2, 4}, {256, 200, 256, 256},
                 {44, 257, 64, 512}, {1, 1, 2, 2}, {(1 << 30) + 1, 2147483647, 1 << 30, 1 << 30}};
    for (const auto& c : cases) {
        int width = 0, height = 0;
        nextPowerOfTwo(c.width, c.height, width, height);
        EXPECT_EQ(width, c.textureWidth) << c.width;
        EXPECT_EQ(height, c.textureHeight) << c.height;
    }
}

TEST(GraphicsGLSetUp, APictureTooWideForItsTextureRowsGetsNoBuffer) {
    TScriptedGlProvider provider;
    TRecordingMessageBox box;
    TGraphicsGL renderer(provider, box);
    TLogCapture log;
    TSpriteDef description;
    // Edges are inclusive, so a right edge of 2147483646 makes the picture 2147483647 pixels wide,
    // more than the largest texture side of 1 << 30.
    description.setRect(TRect{0, 0, 2147483646, 0});
    EXPECT_EQ(renderer.createPictureBuffer(description, true), nullptr);
    EXPECT_TRUE(log.contains("TGraphicsGL::createPictureBuffer: refused a picture of 2147483647 x 1 pixels"))
        << log.text();
}

TEST(GraphicsGLSetUp, PictureBuffersAreRedFirstRowsAsLongAsATexturesWithAlphaForKeys) {
    TScriptedGlProvider provider;
    TRecordingMessageBox box;
    TGraphicsGL renderer(provider, box);
    // A colour key or withAlpha alone is enough for the fourth byte. The rectangle 0 to 299 is 300
    // pixels wide and its texture side is 512, so a row takes 1536 bytes at three bytes per pixel
    // and 2048 at four.
    const struct {
        int transparentMode;
        bool withAlpha;
        int bytesPerPixel;
    } cases[] = {
        {TMotiv::kModeOpaque, false, 3}, {TMotiv::kModeColourKey, false, 4}, {TMotiv::kModeOpaque, true, 4}};
    for (const auto& c : cases) {
        TSpriteDef description;
        description.setRect(TRect{0, 0, 299, 99});
        description.setTransparentMode(c.transparentMode, TPoint{0, 0});
        const std::unique_ptr<TPixelBuffer> buffer = renderer.createPictureBuffer(description, c.withAlpha);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->width, 300);
        EXPECT_EQ(buffer->height, 100);
        EXPECT_EQ(buffer->bytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(buffer->stride, 512 * c.bytesPerPixel);
        EXPECT_TRUE(buffer->redFirst);
        EXPECT_FALSE(buffer->bottomUp);
        EXPECT_FALSE(buffer->hasKeyPixel() || buffer->hasAlphaKey());
    }
}

}  // namespace
