/*
 * Checks the SDL OpenGL provider with a real window and context, taking pixels from the back
 * buffer and entry points from the driver. SetUp follows the order the provider needs: surface,
 * pixel format, context, then making it current; gl calls and extension loading depend on that
 * last step. Two tests take the context away again to see loading fail.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gl/GlExtensions.h"
#include "platform/gl/SdlGlProvider.h"
#include "platform/window/WindowTestSupport.h"

namespace {

TGlPixelFormat windowFormat() {
    TGlPixelFormat format;
    format.flags = kPfdDrawToWindow | kPfdSupportOpenGl | kPfdDoubleBuffer;
    format.colourBits = 32;
    return format;
}

// A window with a current OpenGL context of the renderers' pixel format.
class SdlGlProvider : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before window is used.
        if (IsSkipped() || HasFatalFailure()) return;
        surface = provider.getSurface(window.get());
        ASSERT_NE(surface, nullptr);
        const int format = provider.choosePixelFormat(surface, windowFormat());
        ASSERT_NE(format, 0);
        ASSERT_TRUE(provider.setPixelFormat(surface, format, windowFormat()));
        context = provider.createContext(surface);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(provider.makeCurrent(surface, context));
    }
    void TearDown() override {
        // The context is released from the thread before it is deleted.
        provider.makeCurrent(surface, nullptr);
        provider.deleteContext(context);
    }

    // The red, green and blue of the back buffer's pixel (x, y), rows counted from the bottom.
    std::uint32_t readBackPixel(int x, int y) {
        std::uint8_t rgba[4] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return std::uint32_t(rgba[0]) << 16 | rgba[1] << 8 | rgba[2];
    }

    TSdlGlProvider provider;
    TGlSurface surface = nullptr;
    TGlContext context = nullptr;
};

TEST_F(SdlGlProvider, TheBackBufferStillHoldsTheFrameJustShown) {
    const float colours[][3] = {{1, 0, 0}, {0, 0, 1}};
    const std::uint32_t expected[] = {0xFF0000, 0x0000FF};
    for (int frame = 0; frame < 2; ++frame) {
        glClearColor(colours[frame][0], colours[frame][1], colours[frame][2], 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(provider.swapBuffers(surface));
        // OpenGL leaves the back buffer undefined after a swap, so this checks something the
        // provider itself has to keep. The second frame has another colour, so stale pixels of the
        // first cannot pass.
        EXPECT_EQ(readBackPixel(0, 0), expected[frame]);
        EXPECT_EQ(readBackPixel(kClientWidth - 1, kClientHeight - 1), expected[frame]);
    }
}

TEST_F(SdlGlProvider, TheContextHasNoDepthAndTheMultitextureEntryPointsLoad) {
    // Starts at -1 so that a query that writes nothing is not taken for zero bits.
    GLint depthBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 0);
    const TGlExtensions extensions = loadGlExtensions(provider);
    ASSERT_TRUE(extensions.loaded) << extensions.error;
    EXPECT_TRUE(extensions.multitexture);
    EXPECT_NE(extensions.activeTexture, nullptr);
    EXPECT_NE(extensions.multiTexCoord2f, nullptr);
    EXPECT_TRUE(extensions.versions.version13);
    EXPECT_NE(provider.getProcAddress("glBindTexture"), nullptr);
}

TEST_F(SdlGlProvider, WithoutGlewTheProviderLoadsTheSameExtensions) {
    const TGlExtensions first = loadGlExtensions(provider);
    const TGlExtensions second = loadGlExtensionsThroughProvider(provider, "unused");
    ASSERT_TRUE(second.loaded);
    EXPECT_EQ(second.multitexture, first.multitexture);
    EXPECT_NE(second.activeTexture, nullptr);
    EXPECT_NE(second.multiTexCoord2f, nullptr);
    EXPECT_EQ(second.versions.version20, first.versions.version20);
    provider.makeCurrent(surface, nullptr);
    // The second argument comes back as the error when loading fails, here because no context is
    // current.
    const TGlExtensions none = loadGlExtensionsThroughProvider(provider, "Missing GL version");
    EXPECT_FALSE(none.loaded);
    EXPECT_EQ(none.error, "Missing GL version");
}

TEST_F(SdlGlProvider, WindowsOfOtherKindsHaveNoSurface) {
    EXPECT_EQ(provider.getSurface(nullptr), nullptr);
    EXPECT_EQ(provider.choosePixelFormat(surface, TGlPixelFormat{}), 0);  // neither window nor OpenGL asked
    EXPECT_FALSE(provider.setPixelFormat(surface, 2, windowFormat()));
}

TEST_F(SdlGlProvider, WithoutACurrentContextNothingLoads) {
    ASSERT_TRUE(provider.makeCurrent(surface, nullptr));
    // A failed load must give a reason and leave the multitexture flag off.
    const TGlExtensions extensions = loadGlExtensions(provider);
    EXPECT_FALSE(extensions.loaded);
    EXPECT_FALSE(extensions.error.empty());
    EXPECT_FALSE(extensions.multitexture);
}

}  // namespace
