#pragma once

#include <memory>
#include <set>
#include <vector>

#include "base/Rect.h"
#include "graphics/Graphics.h"
#include "graphics/PageFitIndex.h"
#include "graphics/RectAllocator.h"

// One tile of a picture on a texture page. Rectangles have exclusive right and bottom edges.
struct TTextureTile {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the part of the picture it covers
    float u = 0, v = 0;                  // its top left on the page
    TRect pageRect;                      // where it lies on the page
    int page = -1;                       // index of the page; -1 when no place was found
};

// A shared texture (or, for own-texture pictures, one of exactly a tile's size) with the free
// area left on it. A page without texture is a free slot.
struct TTexturePage {
    TTextureHandle texture = nullptr;
    float width = 0;
    float height = 0;
    TRectAllocator allocator;
};

// The tiles of one picture, in the order they were placed; back ends build their picture
// handles on it.
struct TTiledImage {
    virtual ~TTiledImage() = default;
    std::vector<TTextureTile> tiles;
};

// Packs pictures onto texture pages of 256 x 256: a picture is cut into tiles of at most
// 256 x 256 and each tile placed on the first page with room (found through an index of the
// pages' free places, so that the search does not grow with the page count). Pages come from the renderer's
// createTexture and go back through its releaseTexture; the renderer calls freeAll in its
// cleanup, while it can still release them.
class TTexturePages {
public:
    static constexpr int kPageSize = 256;

    explicit TTexturePages(TGraphics& renderer) : renderer_(renderer) {}
    TTexturePages(const TTexturePages&) = delete;
    TTexturePages& operator=(const TTexturePages&) = delete;

    // Places every tile of a width x height picture and appends them to image's tiles; false,
    // with the picture's tiles freed and its list emptied, when any tile finds no place.
    bool allocateImage(int width, int height, TTiledImage& image, bool ownTexture);
    // A place for a w x h tile; page -1 when there is none and no page can be made.
    TTextureTile allocateTile(int width, int height, bool ownTexture);
    // Returns a tile's place; a page left empty releases its texture and becomes a free slot.
    void freeTile(const TTextureTile& tile);
    // Frees every tile of the image and the image itself; nothing for null.
    void freeImage(std::unique_ptr<TTiledImage> image);
    // Releases every page's texture and empties the page list.
    bool freeAll();

    int getPageCount() const { return int(pages_.size()); }
    const TTexturePage& getPage(int index) const { return pages_[index]; }

private:
    int findPlace(int width, int height) const;
    int makePage(int width, int height);
    // Tells the index and the free slots what page index holds now.
    void pageChanged(int index);

    TGraphics& renderer_;
    std::vector<TTexturePage> pages_;
    TPageFitIndex fitIndex_;
    std::set<int> freeSlots_;  // the pages without texture
};
