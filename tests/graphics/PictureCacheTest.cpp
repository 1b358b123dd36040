/*
 * Checks the picture cache: which requests share an entry, when a file is decoded again, what gets
 * evicted, and that each renderer decodes in its own format. The tests write small PCX files to a
 * temporary directory, ask for them through a TSpriteDef and then compare sprite pointers, the
 * entry count and the byte total. Since a hit and a reload both return a sprite, the count or the
 * pointer is what tells them apart. The fixture tests use a cache of their own, while the
 * RendererCache tests go through a renderer's getCachedPicture.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <string>

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/PcxPicture.h"
#include "graphics/PictureCache.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// One colour for the whole picture, for tests in which only size and identity matter.
TColour grey(int, int) {
    return makeColour(40, 50, 60);
}

TSpriteDef pictureNamed(const std::string& fileName, TPoint transparent = {-3, -3}) {
    TSpriteDef description;
    description.setPath(TFilePath(fileName));
    description.setTransparent(transparent);
    return description;
}

// Members are destroyed in reverse order, so the cache and its sprites go first, while the
// renderer still exists and the guard is still in place.
class PictureCache : public testing::Test {
protected:
    // A 1 x 1 picture file p<i>.pcx, written on first use only: writing it again could move its
    // time into the next second and turn a hit into a reload.
    std::string smallPicture(int i) const {
        const std::string name = "p" + std::to_string(i) + ".pcx";
        const std::string path = directory.file(name);
        if (std::filesystem::exists(path)) return path;
        return directory.write(name, pcxPicture(1, 1, grey));
    }

    TRecordingGraphics renderer;
    TRendererGuard current{&renderer};
    TTempDir directory;
    TPictureCache cache;
};

TEST_F(PictureCache, NamesDifferingInCaseShareOneEntry) {
    directory.write("pic.pcx", pcxPicture(3, 2, grey));
    TSprite* first = cache.get(pictureNamed(directory.file("pic.pcx")));
    ASSERT_NE(first, nullptr);
    // Only the lower-case file was written, so an equal pointer means that the lookup ignored case
    // and found the first entry.
    EXPECT_EQ(cache.get(pictureNamed(directory.file("PIC.PCX"))), first);
    EXPECT_EQ(cache.count(), 1);
    // The picture loader's rows are padded to 8 pixels: 8 x 3 bytes, 2 rows.
    EXPECT_EQ(cache.totalBytes(), 48);
    EXPECT_EQ(first->getPicture().width, 3);
    EXPECT_TRUE(first->getPicture().redFirst);
    EXPECT_EQ(first->getOwner(), nullptr);
    // Decoding must not leave another renderer current.
    EXPECT_EQ(TGraphicsContext::get().getCurrent(), &renderer);
}

TEST_F(PictureCache, AChangedFileIsDecodedAgain) {
    const std::string name = directory.write("pic.pcx", pcxPicture(3, 2, grey));
    ASSERT_NE(cache.get(pictureNamed(name)), nullptr);
    directory.write("pic.pcx", pcxPicture(9, 4, grey));
    // Both writes may fall within the same second and leave the file time unchanged, so the time
    // is set explicitly to make the change visible to the cache.
    utimbuf later{2000000000, 2000000000};
    ASSERT_EQ(utime(name.c_str(), &later), 0);
    TSprite* changed = cache.get(pictureNamed(name));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->getPicture().width, 9);
    EXPECT_EQ(cache.count(), 1);
    // The width of 9 is padded to 16, giving 16 x 3 x 4 = 192 bytes. The 48 bytes of the old
    // picture must have been taken off the total.
    EXPECT_EQ(cache.totalBytes(), 16 * 3 * 4);
    EXPECT_EQ(changed->getSourceFileTime(), 2000000000);
}

TEST_F(PictureCache, TransparencyIsPartOfTheKey) {
    const TColour key = makeColour(255, 0, 0);
    // The left pixel is red and the right one is not, so a transparent point of (0, 0) selects red
    // as the colour to make transparent.
    const std::string name =
        directory.write("pic.pcx", pcxPicture(2, 1, [key](int x, int) { return x == 0 ? key : grey(0, 0); }));
    TSprite* opaque = cache.get(pictureNamed(name, {-1, -1}));
    TSprite* keyed = cache.get(pictureNamed(name, {0, 0}));
    ASSERT_NE(opaque, nullptr);
    ASSERT_NE(keyed, nullptr);
    EXPECT_NE(opaque, keyed);
    EXPECT_EQ(cache.count(), 2);
    EXPECT_EQ(opaque->getPicture().bytesPerPixel, 3);
    ASSERT_EQ(keyed->getPicture().bytesPerPixel, 4);
    const std::uint8_t* row = keyed->getPicture().getRow(0);
    // Bytes 3 and 7 are the alpha of the two pixels: the red one is transparent, its neighbour
    // opaque. The transparent pixel keeps its colour, as the readPixel check below shows.
    EXPECT_EQ(row[3], 0);
    EXPECT_EQ(row[7], 255);
    EXPECT_EQ(keyed->getPicture().readPixel(0, 0), key);
}

TEST_F(PictureCache, AFailedDecodeLeavesTheCacheAndTheRendererAsTheyWere) {
    TLogCapture log;
    const std::string missing = directory.file("missing.pcx");
    EXPECT_EQ(cache.get(pictureNamed(missing)), nullptr);
    EXPECT_TRUE(log.contains("Error: could not load picture " + missing + "!\n"));
    directory.write("bad.pcx", "not a picture");
    // A file that exists but cannot be decoded must not leave an entry or any bytes behind, just
    // like a missing one.
    EXPECT_EQ(cache.get(pictureNamed(directory.file("bad.pcx"))), nullptr);
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.totalBytes(), 0);
    EXPECT_EQ(TGraphicsContext::get().getCurrent(), &renderer);
    log.clear();
    // An empty name also gives null but is not reported as an error; the log is cleared first so
    // that this can be seen.
    EXPECT_EQ(cache.get(pictureNamed("")), nullptr);
    EXPECT_EQ(log.text(), "");
}

TEST_F(PictureCache, TheCountLimitEvictsTheOldestFirstEvenAfterAHit) {
    // Pictures 0 to 298 fill the cache to 299 entries without an eviction. Adding picture 299
    // trims it to 250, which leaves 50 to 299. Each 1 x 1 picture counts 24 bytes, one row padded
    // to 8 pixels of 3 bytes.
    for (int i = 0; i < 298; ++i) ASSERT_NE(cache.get(pictureNamed(smallPicture(i))), nullptr);
    ASSERT_NE(cache.get(pictureNamed(smallPicture(298))), nullptr);
    EXPECT_EQ(cache.count(), 299);
    ASSERT_NE(cache.get(pictureNamed(smallPicture(0))), nullptr);  // a hit does not renew
    EXPECT_EQ(cache.count(), 299);
    ASSERT_NE(cache.get(pictureNamed(smallPicture(299))), nullptr);
    EXPECT_EQ(cache.count(), 250);
    EXPECT_EQ(cache.totalBytes(), 250 * 24);
    // A count that stays at 250 proves a hit; a reload would make it 251, as it does for picture 0
    // below. Had the earlier hit renewed picture 0, that one would have stayed in place of picture
    // 50.
    ASSERT_NE(cache.get(pictureNamed(smallPicture(50))), nullptr);  // the newest 249 stayed
    EXPECT_EQ(cache.count(), 250);
    ASSERT_NE(cache.get(pictureNamed(smallPicture(0))), nullptr);  // the oldest went first
    EXPECT_EQ(cache.count(), 251);
}

TEST_F(PictureCache, APictureAboveTheByteLimitIsKeptUntilTheNextOne) {
    TLogCapture log;
    // 4096 is a multiple of 8, so no padding is added and the total is 4096 x 3 x 3500 = 43008000
    // bytes. The sprite just asked for has to stay, or the caller would get nothing usable; it
    // goes when the next picture comes in.
    const std::string big = directory.write("big.pcx", pcxPicture(4096, 3500, grey));
    TSprite* picture = cache.get(pictureNamed(big));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.totalBytes(), 4096 * 3 * 3500);
    EXPECT_TRUE(log.contains("WARNING: Picture cache still holds 43008000 bytes"));
    ASSERT_NE(cache.get(pictureNamed(smallPicture(0))), nullptr);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.totalBytes(), 24);
}

TEST(RendererCache, DecodesInTheFormatTheRendererAsksForWhateverTheLoaderWasLeftIn) {
    TTempDir directory;
    // Red holds x and green holds y, so a wrong format shows in pixel (1, 0): swapped channels
    // would give (9, 0, 1) and flipped rows (1, 1, 9).
    const std::string name = directory.write("pic.pcx", pcxPicture(2, 2, [](int x, int y) {
                                                 return makeColour(std::uint8_t(x), std::uint8_t(y), 9);
                                             }));
    TRecordingGraphics renderer;
    // The renderer wants blue first and bottom up, the opposite of what the shared loader is set
    // to on the next line.
    renderer.setLoaderFormat(false, true);
    TGraphicsContext::get().getPictureLoader().setFormat(true, false);  // as a snapshot leaves it
    const TSprite* picture = renderer.getCachedPicture(pictureNamed(name));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->getPicture().redFirst);
    EXPECT_TRUE(picture->getPicture().bottomUp);
    EXPECT_EQ(picture->getPicture().readPixel(1, 0), makeColour(1, 0, 9));
    // The loader belongs to the global context, so the context is reset before other tests use it.
    TGraphicsContext::get().reset();
}

TEST(RendererCache, EachRendererHasItsOwnCache) {
    TTempDir directory;
    const std::string name = directory.write("pic.pcx", pcxPicture(2, 2, grey));
    TRecordingGraphics first;
    TRecordingGraphics second;
    TSprite* a = first.getCachedPicture(pictureNamed(name));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(first.getCachedPicture(pictureNamed(name)), a);
    EXPECT_NE(second.getCachedPicture(pictureNamed(name)), a);
    // One small picture is under the limits, so there is nothing to trim.
    EXPECT_FALSE(first.trimPictureCache());
}

}  // namespace
