/*
 * Checks that a video surface reports its size as a client rectangle and passes open, draw and
 * close calls to the renderer that is current at the moment of each call. TRendererGuard makes a
 * renderer current for a scope, and the counting renderers show which of them was reached.
 */
#include <gtest/gtest.h>

#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/RendererVideoSurface.h"
#include "platform/media/BitmapHeader.h"

namespace {

// Counts the movie calls that reach it.
class TVideoCounter : public TRecordingGraphics {
public:
    // The increment comes before the comparison, so the first call already gives 1 > 0 and reports
    // success.
    bool openVideo(int, int) override { return ++opened > 0; }
    bool drawVideoFrame(const TBitmapHeader&, const TRect&, const TRect& destination, const std::uint8_t*) override {
        lastDestination = destination;
        return ++drawn > 0;
    }
    bool closeVideo() override { return ++closed > 0; }

    int opened = 0, drawn = 0, closed = 0;
    TRect lastDestination;
};

const TBitmapHeader kHeader;
const std::uint8_t kBits[4] = {};

}  // namespace

TEST(RendererVideoSurface, TheClientAreaIsTheGamesFrame) {
    const TRendererVideoSurface surface(640, 480);
    const TRect client = surface.getClientRect();
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    // Right and bottom are the full width and height here, not the last pixel as in a sprite's
    // cut.
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
}

TEST(RendererVideoSurface, EachCallGoesToTheRendererCurrentThen) {
    TVideoCounter first, second;
    TRendererVideoSurface surface(640, 480);
    {
        // The block ends this guard before the second renderer becomes current, so the surface
        // opened through first must draw and close through second.
        TRendererGuard current(&first);
        EXPECT_TRUE(surface.openVideo(320, 240));
        EXPECT_TRUE(surface.drawVideoFrame(kHeader, {0, 0, 0, 0}, {1, 2, 3, 4}, kBits));
    }
    TRendererGuard current(&second);
    EXPECT_TRUE(surface.drawVideoFrame(kHeader, {0, 0, 0, 0}, {5, 6, 7, 8}, kBits));
    EXPECT_TRUE(surface.closeVideo());
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(first.drawn, 1);
    EXPECT_EQ(first.closed, 0);
    EXPECT_EQ(second.drawn, 1);
    EXPECT_EQ(second.closed, 1);
    EXPECT_EQ(second.lastDestination.left, 5);
}

TEST(RendererVideoSurface, WithoutACurrentRendererEveryCallFails) {
    // With a null renderer current, the surface has nothing to forward to and must return false.
    TRendererGuard none(nullptr);
    TRendererVideoSurface surface(640, 480);
    EXPECT_FALSE(surface.openVideo(320, 240));
    EXPECT_FALSE(surface.drawVideoFrame(kHeader, {0, 0, 0, 0}, {0, 0, 0, 0}, kBits));
    EXPECT_FALSE(surface.closeVideo());
}
