/*
 * Takes one DirectDraw frame through the whole chain of snapshot, PNG file and decoder, and
 * compares each decoded pixel with the sprite or the background colour. An error in row order,
 * channels or alpha at any stage would show up in this last comparison.
 */
#include <gtest/gtest.h>

#include "graphics/CodecTestSupport.h"
#include "graphics/Sprite.h"
#include "graphics/codecs/PngCodec.h"
#include "graphics/codecs/PngWriter.h"
#include "graphics/ddraw/DDTestSupport.h"

// The snapshot is the back surface, top row first, with opaque alpha; through the PNG writer it
// becomes the file a save game keeps.
TEST(GraphicsDDSnapshotTest, TheSnapshotOfAFrameWritesTheFrameAsPng) {
    TDDBackEnd dd(24, 10);
    ASSERT_TRUE(dd.initialize());
    TPixelBuffer picture = makePicture(
        6, 5, [](int x, int y) { return (x == 2 ? 0x00000000u : 0xFF000000u) | patternArgb(x, y); });
    TPictureHandle handle = nullptr;
    ASSERT_TRUE(dd.graphics->createSprite(handle, picture, false, false));
    ASSERT_TRUE(dd.graphics->beginScene());
    dd.graphics->clear(makeColour(10, 20, 30));
    dd.graphics->drawSprite(handle, 6, 5, false, TRect{0, 0, 5, 4}, TRect{3, 2, 8, 6});
    // Taken before endScene, while the drawn frame is still in the back surface; the picture is
    // fetched later from what was kept.
    dd.graphics->makeSnapshot();
    dd.graphics->endScene(nullptr);
    TSprite shot;
    dd.graphics->snapshotToPicture(shot);
    const TPixelBuffer& snapshot = shot.getPicture();
    ASSERT_EQ(snapshot.width, 24);
    ASSERT_EQ(snapshot.height, 10);
    TTempDir directory;
    const std::string file = directory.path() + "/snapshot.png";
    ASSERT_TRUE(TPngWriter(snapshot, wholePictureDef(24, 10, TMotiv::kModeOpaque), true).write(file));
    TPngCodec codec;
    const TRgbaPicture decoded = decodeWith(codec, file);
    ASSERT_TRUE(decoded.ok);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The inclusive destination 3 to 8 by 2 to 6 becomes x < 9 and y < 7. Elsewhere the
            // clear colour 10, 20, 30 is expected, which is 0A 14 1E.
            const bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
            const std::uint32_t argb = inside ? patternArgb(x - 3, y - 2) : 0xFF0A141Eu;
            EXPECT_EQ(colourAt(decoded, x, y),
                      makeColour(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb)))
                << x << "," << y;
            EXPECT_EQ(decoded.at(x, y)[3], 255) << x << "," << y;
        }
    }
    dd.graphics->destroySprite(handle);
}
