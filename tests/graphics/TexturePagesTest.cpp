/*
 * Checks how pictures are cut into tiles on shared 256 x 256 texture pages, and how a page's free
 * area is kept as a tree of rectangles. Tests call TTexturePages over a recording renderer, then
 * read the page's tree and the renderer's texture counts. A tile goes into the smallest free leaf
 * that holds it; free leaves may overlap one another, so a placement has to be carved out of each
 * leaf it crosses. The random tests compare the results with plain, slow recomputations.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/RecordingGraphics.h"
#include "graphics/TexturePages.h"

namespace {

// Edges are half-open, so rectangles that share just a border do not overlap: {0, 0, 256, 200} and
// {256, 0, 300, 200} give false because 256 < 256 fails.
bool overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int area(const TRect& r) {
    return (r.right - r.left) * (r.bottom - r.top);
}

// Every free leaf of the tree.
void freeLeaves(const TRectNode& node, std::vector<TRect>& leaves) {
    // A node with children has been split, so its own free flag is not read; what is left of it is
    // in the children. A leaf that is not free is a placed tile, or the part of one that crosses
    // this strip.
    if (node.children.empty()) {
        if (node.free) leaves.push_back(node.rect);
        return;
    }
    for (const TRectNode& child : node.children) freeLeaves(child, leaves);
}

int countNodes(const TRectNode& node) {
    int count = 1;
    for (const TRectNode& child : node.children) count += countNodes(child);
    return count;
}

// 300 is cut into 256 + 44. The first tile takes the page's full width and leaves 256 x 56 below
// it, too low for a tile 200 high.
TEST(TexturePages, PicturesAreCutIntoTilesOfAtMost256) {
    TRecordingGraphics renderer;
    TTexturePages pages(renderer);
    TTiledImage image;
    ASSERT_TRUE(pages.allocateImage(300, 200, image, false));
    ASSERT_EQ(image.tiles.size(), 2u);
    const TTextureTile& first = image.tiles[0];
    const TTextureTile& second = image.tiles[1];
    EXPECT_TRUE(rectEquals(TRect{first.x0, first.y0, first.x1, first.y1}, TRect{0, 0, 256, 200}));
    EXPECT_TRUE(rectEquals(TRect{second.x0, second.y0, second.x1, second.y1}, TRect{256, 0, 300, 200}));
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(second.page, 1);  // the first page has no 44 x 200 place left beside 256 x 200
    EXPECT_EQ(pages.getPage(0).width, 256.0f);
    pages.freeAll();
}

TEST(TexturePages, AWholePageTileLeavesNoStrip) {
    TRecordingGraphics renderer;
    TTexturePages pages(renderer);
    const TTextureTile tile = pages.allocateTile(256, 256, false);
    ASSERT_EQ(tile.page, 0);
    const TRectNode& root = pages.getPage(0).allocator.getRoot();
    // Child 0 is the used rectangle and free strips follow from child 1, so a single child means
    // nothing is left to hand out.
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_FALSE(root.children[0].free);
    EXPECT_TRUE(rectEquals(root.children[0].rect, TRect{0, 0, 256, 256}));
    pages.freeAll();
}

TEST(TexturePages, TheSmallerOverlappingStripTakesTheNextTileAndBothAreCarved) {
    TRecordingGraphics renderer;
    TTexturePages pages(renderer);
    ASSERT_EQ(pages.allocateTile(100, 50, false).page, 0);
    const TRectNode& root = pages.getPage(0).allocator.getRoot();
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_TRUE(rectEquals(root.children[1].rect, TRect{0, 50, 256, 256}));   // below
    EXPECT_TRUE(rectEquals(root.children[2].rect, TRect{100, 0, 256, 256}));  // right

    // Both strips can hold 150 x 200. The right one has 156 * 256 = 39936 pixels against 256 * 206
    // = 52736 below, so it wins and the tile lands at its top left corner.
    const TTextureTile second = pages.allocateTile(150, 200, false);
    EXPECT_EQ(second.page, 0);
    EXPECT_TRUE(rectEquals(second.pageRect, TRect{100, 0, 250, 200}));
    EXPECT_EQ(second.u, 100.0f);
    EXPECT_EQ(second.v, 0.0f);
    const TRectNode& below = root.children[1];
    ASSERT_FALSE(below.children.empty());
    // splitBy keeps the whole tile, while child 0 is the tile clipped to the strip: the strip
    // begins at y 50, so the top moves from 0 to 50.
    EXPECT_TRUE(rectEquals(below.splitBy, TRect{100, 0, 250, 200}));
    EXPECT_TRUE(rectEquals(below.children[0].rect, TRect{100, 50, 250, 200}));
    // Touching only the top of the below strip: right, below, left.
    ASSERT_EQ(below.children.size(), 4u);
    EXPECT_TRUE(rectEquals(below.children[1].rect, TRect{250, 50, 256, 256}));
    EXPECT_TRUE(rectEquals(below.children[2].rect, TRect{0, 200, 256, 256}));
    EXPECT_TRUE(rectEquals(below.children[3].rect, TRect{0, 50, 100, 256}));
    // The second tile is cut out of both strips yet counts once: 5000 + 30000 = 35000.
    EXPECT_EQ(pages.getPage(0).allocator.getUsedArea(), 100 * 50 + 150 * 200);
    pages.freeAll();
}

// A strip is expected for each side the allocation does not touch, and it runs the full length of
// the area, so neighbours overlap at the corners: {0, 0, 4, 4} leaves {0, 4, 10, 10} and {4, 0,
// 10, 10}, which share {4, 4, 10, 10}. The order of the strips is checked too.
TEST(RectAllocator, StripsFollowTheEdgesTheAllocationTouches) {
    struct TRow {
        TRect allocation;
        std::vector<TRect> strips;
    };
    const TRect n{0, 0, 10, 10};
    const TRow rows[] = {
        {{0, 0, 10, 4}, {{0, 4, 10, 10}}},
        {{0, 6, 10, 10}, {{0, 0, 10, 6}}},
        {{0, 3, 10, 6}, {{0, 6, 10, 10}, {0, 0, 10, 3}}},
        {{0, 0, 4, 10}, {{4, 0, 10, 10}}},
        {{6, 0, 10, 10}, {{0, 0, 6, 10}}},
        {{3, 0, 6, 10}, {{6, 0, 10, 10}, {0, 0, 3, 10}}},
        {{0, 0, 4, 4}, {{0, 4, 10, 10}, {4, 0, 10, 10}}},
        {{0, 6, 4, 10}, {{0, 0, 10, 6}, {4, 0, 10, 10}}},
        {{0, 3, 4, 6}, {{0, 0, 10, 3}, {0, 6, 10, 10}, {4, 0, 10, 10}}},
        {{6, 0, 10, 4}, {{0, 4, 10, 10}, {0, 0, 6, 10}}},
        {{3, 0, 6, 4}, {{6, 0, 10, 10}, {0, 4, 10, 10}, {0, 0, 3, 10}}},
        {{6, 6, 10, 10}, {{0, 0, 10, 6}, {0, 0, 6, 10}}},
        {{6, 3, 10, 6}, {{0, 0, 10, 3}, {0, 6, 10, 10}, {0, 0, 6, 10}}},
        {{3, 6, 6, 10}, {{0, 0, 10, 6}, {6, 0, 10, 10}, {0, 0, 3, 10}}},
        {{3, 3, 6, 6}, {{0, 0, 10, 3}, {6, 0, 10, 10}, {0, 6, 10, 10}, {0, 0, 3, 10}}},
        {{0, 0, 10, 10}, {}},
    };
    for (const TRow& row : rows) {
        TRectAllocator allocator;
        allocator.init(n.right, n.bottom);
        ASSERT_TRUE(allocator.allocate(row.allocation));
        const TRectNode& root = allocator.getRoot();
        // One more than the strips, for the allocation itself. This has to be an ASSERT, since the
        // loop below indexes root.children up to strips.size().
        ASSERT_EQ(root.children.size(), row.strips.size() + 1);
        EXPECT_TRUE(rectEquals(root.children[0].rect, row.allocation));
        for (std::size_t i = 0; i < row.strips.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(root.children[i + 1].free);
            EXPECT_TRUE(rectEquals(root.children[i + 1].rect, row.strips[i]));
        }
    }
}

TEST(RectAllocator, TheSmallestFittingLeafWins) {
    TRectAllocator allocator;
    allocator.init(60, 30);
    ASSERT_TRUE(allocator.allocate(TRect{30, 0, 40, 30}));   // free: left 30 x 30, right 20 x 30
    ASSERT_TRUE(allocator.allocate(TRect{40, 20, 60, 30}));  // the right strip keeps 20 x 20 above
    bool found = false;
    // 10 x 10 fits both free leaves, and 20 * 20 = 400 beats 30 * 30 = 900. The next search asks
    // for 25, which is too wide for the smaller leaf.
    allocator.findBest(10, 10, found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(rectEquals(allocator.getBest(), TRect{40, 0, 60, 20}));
    allocator.findBest(25, 25, found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(rectEquals(allocator.getBest(), TRect{0, 0, 30, 30}));
    // No leaf is wider than 30. found enters as true from the search before, so the call has to
    // clear it on failure.
    allocator.findBest(31, 1, found);
    EXPECT_FALSE(found);
}

// Beside a 200 x 200 tile a page has strips just 56 wide or high, so a second tile of that size
// needs another page while 50 x 50 still fits.
TEST(TexturePages, FreeingTheLastTileReleasesThePageAndItsSlotIsReused) {
    TRecordingGraphics renderer;
    TTexturePages pages(renderer);
    const TTextureTile first = pages.allocateTile(200, 200, false);
    const TTextureTile second = pages.allocateTile(200, 200, false);
    ASSERT_EQ(second.page, 1);
    pages.freeTile(first);
    EXPECT_EQ(renderer.texturesReleased, 1);
    EXPECT_EQ(pages.getPage(0).texture, nullptr);
    // The released page keeps its slot in the list, so the page numbers held by tiles on later
    // pages stay right.
    EXPECT_EQ(pages.getPageCount(), 2);
    const TTextureTile third = pages.allocateTile(50, 50, false);
    EXPECT_EQ(third.page, 1);  // an existing page with room comes first
    // Page 1 has no room for a second 200 x 200, so slot 0 gets a texture again instead of a third
    // page being added.
    const TTextureTile fourth = pages.allocateTile(200, 200, false);
    EXPECT_EQ(fourth.page, 0);
    EXPECT_EQ(pages.getPageCount(), 2);
    EXPECT_TRUE(pages.freeAll());
    EXPECT_EQ(pages.getPageCount(), 0);
    EXPECT_TRUE(renderer.liveTextures.empty());
}

TEST(TexturePages, OwnTexturePicturesGetPagesOfTheirOwnSize) {
    TRecordingGraphics renderer;
    TTexturePages pages(renderer);
    TTiledImage image;
    ASSERT_TRUE(pages.allocateImage(64, 32, image, true));
    ASSERT_EQ(image.tiles.size(), 1u);
    // With the last argument true the page takes the picture's size instead of 256 x 256.
    EXPECT_EQ(pages.getPage(0).width, 64.0f);
    EXPECT_EQ(pages.getPage(0).height, 32.0f);
    EXPECT_EQ(renderer.textures.back()->width, 64);
    EXPECT_EQ(pages.allocateTile(10, 10, false).page, 1);  // own pages are never shared
    pages.freeAll();
}

TEST(TexturePages, AFailedTileUndoesThePicture) {
    TRecordingGraphics renderer;
    TTexturePages pages(renderer);
    // allocateTile does not cut, so a width above 256 is answered with page -1; cutting is the
    // work of allocateImage.
    EXPECT_EQ(pages.allocateTile(257, 10, false).page, -1);
    TTiledImage image;
    ASSERT_TRUE(pages.allocateImage(256, 256, image, false));
    renderer.failCreateTexture = true;
    TTiledImage second;
    // Page 0 is full, so this picture needs a new texture, which the renderer refuses. The failure
    // must leave no tiles in the image and page 0 as it was.
    EXPECT_FALSE(pages.allocateImage(100, 300, second, false));
    EXPECT_TRUE(second.tiles.empty());
    EXPECT_EQ(pages.getPage(0).allocator.getUsedArea(), 256 * 256);
    // freeImage takes the object over, hence the copy on the heap. The tiles name their page and
    // rectangle, so a copy frees the same area as the original.
    pages.freeImage(std::make_unique<TTiledImage>(image));
    EXPECT_TRUE(pages.getPage(0).allocator.isEmpty());
    pages.freeImage(nullptr);
    pages.freeAll();
}

// The area of the live tiles on page p, or -1 when one of them overlaps another tile or a
// free leaf. Plain loops: the checks run after every step of the random sequences.
int checkedUsedArea(const TTexturePages& pages, int p, const std::vector<TTextureTile>& live) {
    // Used tiles are compared with the free leaves and with the tiles later in the list, so a pair
    // is tested once. Callers compare the result with the allocator's own count, which -1 cannot
    // match.
    std::vector<TRect> leaves;
    freeLeaves(pages.getPage(p).allocator.getRoot(), leaves);
    int used = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Rectangles are relative to their page, so tiles on different pages may have equal
        // coordinates without clashing.
        if (live[i].page != p) continue;
        used += area(live[i].pageRect);
        for (const TRect& leaf : leaves)
            if (overlap(leaf, live[i].pageRect)) return -1;
        for (std::size_t j = i + 1; j < live.size(); ++j)
            if (live[j].page == p && overlap(live[i].pageRect, live[j].pageRect)) return -1;
    }
    return used;
}

TEST(TexturePages, RandomPlacementsNeverOverlapAndFreeingEverythingReleasesEveryPage) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        TRecordingGraphics renderer;
        TTexturePages pages(renderer);
        // The standard fixes the numbers mt19937 gives for a seed, and width and height are drawn
        // in separate statements, so the seed and step in the trace are enough to replay a
        // failure.
        std::mt19937 random(seed);
        std::vector<TTextureTile> live;
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            // The empty check comes first, so % live.size() below cannot divide by zero.
            if (!live.empty() && random() % 3 == 0) {
                const std::size_t index = random() % live.size();
                pages.freeTile(live[index]);
                live.erase(live.begin() + index);
            } else {
                const int w = 1 + int(random() % 120);
                const int h = 1 + int(random() % 120);
                const TTextureTile tile = pages.allocateTile(w, h, false);
                ASSERT_GE(tile.page, 0);
                EXPECT_EQ(area(tile.pageRect), w * h);
                live.push_back(tile);
            }
            // Released slots are checked too: no live tile names them, so both sides must be 0.
            for (int p = 0; p < pages.getPageCount(); ++p)
                ASSERT_EQ(checkedUsedArea(pages, p, live), pages.getPage(p).allocator.getUsedArea());
        }
        for (const TTextureTile& tile : live) pages.freeTile(tile);
        for (int p = 0; p < pages.getPageCount(); ++p) {
            EXPECT_EQ(pages.getPage(p).texture, nullptr);
            EXPECT_TRUE(pages.getPage(p).allocator.isEmpty());
        }
        EXPECT_TRUE(renderer.liveTextures.empty());
        EXPECT_EQ(renderer.texturesReleased, int(renderer.textures.size()));
    }
}

// Rows of small tiles cross many overlapping free strips; carving each of them without
// limit made the tree grow exponentially (131 tiles of 16 x 16 gave millions of nodes).
TEST(TexturePages, RowsOfSmallTilesKeepTheTreeSmall) {
    struct TFill {
        int side;
        int tiles;  // 16 x 16 fills the page; 1 x 1 fills its first 12 rows
    };
    for (const TFill fill : {TFill{16, 256}, TFill{1, 12 * 256}}) {
        SCOPED_TRACE(fill.side);
        TRecordingGraphics renderer;
        TTexturePages pages(renderer);
        std::vector<TTextureTile> live;
        for (int i = 0; i < fill.tiles; ++i) {
            live.push_back(pages.allocateTile(fill.side, fill.side, false));
            // Tiles must pack without gaps: one wasted 16 x 16 place would push the last of the
            // 256 onto page 1.
            ASSERT_EQ(live.back().page, 0) << i;
        }
        const TRectAllocator& allocator = pages.getPage(0).allocator;
        // Allows the root and three nodes per tile: 769 for the 256 large tiles, 9217 for the 3072
        // small ones.
        EXPECT_LE(countNodes(allocator.getRoot()), 3 * fill.tiles + 1);
        std::vector<TRect> leaves;
        freeLeaves(allocator.getRoot(), leaves);
        EXPECT_LE(leaves.size(), 2u);
        EXPECT_EQ(checkedUsedArea(pages, 0, live), fill.tiles * fill.side * fill.side);
        // One tile more: the page full of 16 x 16 tiles has no place left and a second page opens,
        // while 12 rows of 1 x 1 leave 244 rows free.
        live.push_back(pages.allocateTile(fill.side, fill.side, false));
        EXPECT_EQ(live.back().page, fill.side == 16 ? 1 : 0);
        // Newest first: freeing the oldest tile re-carves every later one.
        for (auto tile = live.rbegin(); tile != live.rend(); ++tile) pages.freeTile(*tile);
        EXPECT_TRUE(renderer.liveTextures.empty());
        pages.freeAll();
    }
}

// Small tiles coming and going: the free strips stay few per live tile and never cover one.
TEST(TexturePages, SmallTilesComingAndGoingKeepFewFreeStrips) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        TRecordingGraphics renderer;
        TTexturePages pages(renderer);
        std::mt19937 random(seed);
        std::vector<TTextureTile> live;
        // The first step finds the list empty and allocates, so page 0 exists before getPage(0)
        // reads it. Even 200 tiles of 8 x 8 need just 12800 of the 65536 pixels, and a released
        // slot 0 is reused, so page 0 is expected throughout.
        for (int step = 0; step < 200; ++step) {
            if (!live.empty() && random() % 3 == 0) {
                const std::size_t index = random() % live.size();
                pages.freeTile(live[index]);
                live.erase(live.begin() + index);
            } else {
                live.push_back(pages.allocateTile(1 + int(random() % 8), 1 + int(random() % 8), false));
                ASSERT_EQ(live.back().page, 0);
            }
            std::vector<TRect> leaves;
            freeLeaves(pages.getPage(0).allocator.getRoot(), leaves);
            ASSERT_LE(leaves.size(), 16 * (live.size() + 1)) << step;
            ASSERT_EQ(checkedUsedArea(pages, 0, live), pages.getPage(0).allocator.getUsedArea()) << step;
        }
        for (const TTextureTile& tile : live) pages.freeTile(tile);
        EXPECT_TRUE(renderer.liveTextures.empty());
    }
}

// Where a tile went by the search that asks every page's tree in list order: the first page
// with a texture and a place, else the first slot without texture, else a new page at the end.
TTextureTile placeByAskingEveryPage(const TTexturePages& pages, int width, int height) {
    TTextureTile expected;
    for (int i = 0; i < pages.getPageCount() && expected.page < 0; ++i) {
        if (!pages.getPage(i).texture) continue;
        // findBest stores its result in the allocator for getBest to read, so the search runs on a
        // copy and the pages stay as they were.
        TRectAllocator tree = pages.getPage(i).allocator;
        bool found = false;
        tree.findBest(width, height, found);
        if (!found) continue;
        expected.page = i;
        expected.pageRect = TRect{tree.getBest().left, tree.getBest().top, tree.getBest().left + width,
                                  tree.getBest().top + height};
    }
    for (int i = 0; i < pages.getPageCount() && expected.page < 0; ++i)
        if (!pages.getPage(i).texture) expected.page = i;
    if (expected.page < 0) expected.page = pages.getPageCount();
    // A page taken by the two fallbacks is empty, so the tile goes to its top left corner. The
    // rectangle is still the default then; one found by the search is at least 1 wide and cannot
    // be mistaken for it.
    if (rectEquals(expected.pageRect, TRect{})) expected.pageRect = TRect{0, 0, width, height};
    return expected;
}

TEST(TexturePages, TheIndexedSearchPlacesEveryTileWhereAskingEveryPageWould) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        TRecordingGraphics renderer;
        TTexturePages pages(renderer);
        std::vector<TTextureTile> live;
        for (int step = 0; step < 1500; ++step) {
            if (!live.empty() && random() % 5 < 2) {
                const std::size_t victim = random() % live.size();
                pages.freeTile(live[victim]);
                live.erase(live.begin() + std::ptrdiff_t(victim));
                continue;
            }
            // Mostly small tiles, now and then one of a page's full width or height.
            const int width = random() % 8 == 0 ? 256 : 1 + int(random() % (random() % 2 ? 40 : 200));
            const int height = random() % 8 == 0 ? 256 : 1 + int(random() % (random() % 2 ? 40 : 200));
            // Asked before allocateTile, which changes the trees this search reads.
            const TTextureTile expected = placeByAskingEveryPage(pages, width, height);
            const TTextureTile tile = pages.allocateTile(width, height, false);
            ASSERT_EQ(tile.page, expected.page) << "step " << step;
            ASSERT_TRUE(rectEquals(tile.pageRect, expected.pageRect)) << "step " << step;
            live.push_back(tile);
        }
        pages.freeAll();
    }
}

}  // namespace
