#pragma once

#include <utility>
#include <vector>

#include "base/Rect.h"

// A piece of a texture page. Rectangles here have exclusive right and bottom edges
// (width = right - left). A leaf is free area or an allocated piece; a split node's children
// are the allocated piece first, then the free strips around it, which may overlap.
struct TRectNode {
    TRect rect;
    bool free = true;
    TRect splitBy;                    // the allocation that split this node (with children only)
    std::vector<TRectNode> children;  // empty for a leaf; at most 5
};

// The free-area tree of one texture page: finds the smallest free leaf that fits a size and
// carves allocations out of every free leaf they intersect. A newly carved strip that lies
// inside another free leaf adds no free area and is not kept: overlapping strips would
// otherwise multiply with every allocation that crosses them.
class TRectAllocator {
public:
    void init(int width, int height);
    // Frees everything.
    void clear();
    // Looks for the smallest free leaf of at least width x height (the last visited among equal
    // areas); getBest answers it when found.
    void findBest(int width, int height, bool& found);
    // Whether findBest would find a place for width x height, answered from the sizes of the
    // free leaves kept since the last change, without a walk of the tree.
    bool fits(int width, int height) const;
    // The widest and the tallest free leaf (each 0 when none is free): no place is wider or taller.
    int getMaxFreeWidth() const { return maxFreeWidth_; }
    int getMaxFreeHeight() const { return maxFreeHeight_; }
    // The area of the largest free leaf (0 when none is free).
    int getMaxFreeArea() const { return maxFreeArea_; }
    const TRect& getBest() const { return best_; }
    // Carves rect out of every free leaf it intersects; false when it touches none.
    bool allocate(const TRect& rect);
    // Returns an allocation to the free area, re-carving the live allocations that cross it.
    void release(const TRect& rect);
    // No allocation on the page.
    bool isEmpty() const { return root_.children.empty(); }
    // The sum of the areas allocated.
    int getUsedArea() const { return usedArea_; }
    const TRectNode& getRoot() const { return root_; }

private:
    void visitBest(const TRectNode& node, int width, int height);
    bool carve(TRectNode& node, const TRect& rect);
    static bool allocateIn(TRectNode& node, const TRect& rect, std::vector<TRect>& keptFree);
    static void split(TRectNode& leaf, const TRect& rect, std::vector<TRect>& keptFree);
    void releaseIn(TRectNode& node, const TRect& rect);
    static void collectAllocations(const TRectNode& node, std::vector<TRect>& allocations);
    void updateFreeSizes();
    void collectFreeSizes(const TRectNode& node);

    TRectNode root_;
    std::vector<TRect> live_;  // the allocations on the page, oldest first
    int usedArea_ = 0;
    bool found_ = false;
    TRect best_;
    int bestWidth_ = 0;
    int bestHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    // The sizes of the free leaves that no other free leaf holds in both directions, widest first.
    std::vector<std::pair<int, int>> freeSizes_;
    int maxFreeWidth_ = 0;
    int maxFreeHeight_ = 0;
    int maxFreeArea_ = 0;
};
