#include "graphics/TexturePages.h"

#include <algorithm>

bool TTexturePages::allocateImage(int width, int height, TTiledImage& image, bool ownTexture) {
    const std::size_t first = image.tiles.size();
    for (int y0 = 0; y0 < height; y0 += kPageSize) {
        for (int x0 = 0; x0 < width; x0 += kPageSize) {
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
    if (index < 0) index = makePage(ownTexture ? width : kPageSize, ownTexture ? height : kPageSize);
    if (index < 0) return tile;
    TRectAllocator& allocator = pages_[index].allocator;
    bool found = false;
    allocator.findBest(width, height, found);
    if (!found) return tile;
    const TRect& best = allocator.getBest();
    tile.pageRect = TRect{best.left, best.top, best.left + width, best.top + height};
    allocator.allocate(tile.pageRect);
    tile.page = index;
    tile.u = float(best.left);
    tile.v = float(best.top);
    return tile;
}

int TTexturePages::findPlace(int width, int height) {
    for (int i = 0; i < getPageCount(); ++i) {
        if (!pages_[i].texture) continue;
        bool found = false;
        pages_[i].allocator.findBest(width, height, found);
        if (found) return i;
    }
    return -1;
}

int TTexturePages::makePage(int width, int height) {
    auto slot = std::find_if(pages_.begin(), pages_.end(), [](const TTexturePage& p) { return !p.texture; });
    if (slot == pages_.end()) slot = pages_.insert(pages_.end(), TTexturePage());
    if (!renderer_.createTexture(width, height, slot->texture)) return -1;
    slot->width = float(width);
    slot->height = float(height);
    slot->allocator.init(width, height);
    return int(slot - pages_.begin());
}

void TTexturePages::freeTile(const TTextureTile& tile) {
    if (tile.page < 0 || tile.page >= getPageCount()) return;
    TTexturePage& page = pages_[tile.page];
    page.allocator.release(tile.pageRect);
    if (page.allocator.isEmpty()) renderer_.releaseTexture(page.texture);
}

void TTexturePages::freeImage(std::unique_ptr<TTiledImage> image) {
    if (!image) return;
    for (const TTextureTile& tile : image->tiles) freeTile(tile);
}

bool TTexturePages::freeAll() {
    for (TTexturePage& page : pages_) renderer_.releaseTexture(page.texture);
    pages_.clear();
    return true;
}
