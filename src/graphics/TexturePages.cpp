/*
 * Cuts pictures into tiles, gives each a rectangle on a texture page and takes the rectangles
 * back. Tiles are placed one by one: the existing pages are searched first, and a new page is made
 * only when none has room. Tiles name their page by its index in pages_, so a page that loses its
 * texture stays in the list as a free slot. Outside freeAll, a change to a page's texture or free
 * area must be followed by pageChanged, or findPlace searches stale data.
 */
#include "graphics/TexturePages.h"

#include <algorithm>

bool TTexturePages::allocateImage(int width, int height, TTiledImage& image, bool ownTexture) {
    const std::size_t first = image.tiles.size();
    for (int y0 = 0; y0 < height; y0 += kPageSize) {
        for (int x0 = 0; x0 < width; x0 += kPageSize) {
            // The last column and row of tiles are cut short: a 300 x 200 picture gives tiles of
            // 256 x 200 and 44 x 200.
            const int x1 = std::min(x0 + kPageSize, width);
            const int y1 = std::min(y0 + kPageSize, height);
            TTextureTile tile = allocateTile(x1 - x0, y1 - y0, ownTexture);
            if (tile.page < 0) {
                for (std::size_t i = first; i < image.tiles.size(); ++i) freeTile(image.tiles[i]);
                image.tiles.clear();
                return false;
            }
            tile.x0 = x0;
            tile.y0 = y0;
            tile.x1 = x1;
            tile.y1 = y1;
            image.tiles.push_back(tile);
        }
    }
    return true;
}

TTextureTile TTexturePages::allocateTile(int width, int height, bool ownTexture) {
    TTextureTile tile;
    int index = ownTexture ? -1 : findPlace(width, height);
    // An own-texture page has exactly the tile's size, so the tile fills it and no other picture
    // can share it.
    if (index < 0) index = makePage(ownTexture ? width : kPageSize, ownTexture ? height : kPageSize);
    if (index < 0) return tile;
    TRectAllocator& allocator = pages_[index].allocator;
    bool found = false;
    allocator.findBest(width, height, found);
    if (!found) return tile;
    const TRect& best = allocator.getBest();
    tile.pageRect = TRect{best.left, best.top, best.left + width, best.top + height};
    allocator.allocate(tile.pageRect);
    pageChanged(index);
    tile.page = index;
    tile.u = float(best.left);
    tile.v = float(best.top);
    return tile;
}

// The first page in list order with a texture and a place: the page that asking each page's
// findBest in turn would give.
int TTexturePages::findPlace(int width, int height) const {
    return fitIndex_.findFirst(width, height, [this, width, height](int index) {
        // The index holds only maxima for each page, so the page's allocator has the final say on
        // whether one free rectangle takes both sides.
        return pages_[index].texture && pages_[index].allocator.fits(width, height);
    });
}

int TTexturePages::makePage(int width, int height) {
    // Reuses the lowest free slot before the list grows.
    int index = freeSlots_.empty() ? getPageCount() : *freeSlots_.begin();
    if (index == getPageCount()) pages_.emplace_back();
    TTexturePage& page = pages_[index];
    const bool made = renderer_.createTexture(width, height, page.texture);
    if (made) {
        page.width = float(width);
        page.height = float(height);
        page.allocator.init(width, height);
    }
    // Needed after a failure too: a slot still without texture is then listed as free and can be
    // tried again.
    pageChanged(index);
    return made ? index : -1;
}

void TTexturePages::pageChanged(int index) {
    const TTexturePage& page = pages_[index];
    if (page.texture) {
        freeSlots_.erase(index);
        const TRectAllocator& free = page.allocator;
        fitIndex_.set(index, free.getMaxFreeWidth(), free.getMaxFreeHeight(), free.getMaxFreeArea());
    } else {
        freeSlots_.insert(index);
        fitIndex_.set(index, 0, 0, 0);
    }
}

void TTexturePages::freeTile(const TTextureTile& tile) {
    if (tile.page < 0 || tile.page >= getPageCount()) return;
    TTexturePage& page = pages_[tile.page];
    page.allocator.release(tile.pageRect);
    if (page.allocator.isEmpty()) renderer_.releaseTexture(page.texture);
    // Must come after the release, because page.texture decides whether the page counts as a free
    // slot.
    pageChanged(tile.page);
}

void TTexturePages::freeImage(std::unique_ptr<TTiledImage> image) {
    if (!image) return;
    for (const TTextureTile& tile : image->tiles) freeTile(tile);
}

bool TTexturePages::freeAll() {
    for (TTexturePage& page : pages_) renderer_.releaseTexture(page.texture);
    // Page indexes start again at 0 after this, so tiles handed out earlier must no longer be used
    // or freed.
    pages_.clear();
    fitIndex_.clear();
    freeSlots_.clear();
    return true;
}
