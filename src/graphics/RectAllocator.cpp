#include "graphics/RectAllocator.h"

#include <algorithm>

namespace {

int area(const TRect& r) {
    return (r.right - r.left) * (r.bottom - r.top);
}

bool intersects(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool contains(const TRect& outer, const TRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The free strips left around an allocation, in their order, by which of the allocation's edges
// lie on the node's edges (bit 0 left, 1 top, 2 right, 3 bottom). 'A'bove, 'B'elow, 'L'eft, 'R'ight.
const char* const kStripOrder[16] = {"ARBL", "ABR", "RBL", "BR", "ABL", "BA", "BL", "B",
                                     "ARL",  "AR",  "RL",  "R",  "AL",  "A",  "L",  ""};

TRect strip(char side, const TRect& n, const TRect& i) {
    switch (side) {
        case 'A':
            return TRect{n.left, n.top, n.right, i.top};
        case 'B':
            return TRect{n.left, i.bottom, n.right, n.bottom};
        case 'L':
            return TRect{n.left, n.top, i.left, n.bottom};
        default:
            return TRect{i.right, n.top, n.right, n.bottom};
    }
}

// The free leaves beside rect that it leaves untouched: only those can hold a strip carved
// around it, since every strip borders the carved piece.
void collectFreeLeavesBeside(const TRectNode& node, const TRect& rect, std::vector<TRect>& leaves) {
    const TRect around{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
    if (!intersects(node.rect, around)) return;
    if (node.children.empty()) {
        if (node.free && !intersects(node.rect, rect)) leaves.push_back(node.rect);
        return;
    }
    for (const TRectNode& child : node.children) collectFreeLeavesBeside(child, rect, leaves);
}

}  // namespace

void TRectAllocator::init(int width, int height) {
    width_ = width;
    height_ = height;
    clear();
}

void TRectAllocator::clear() {
    root_ = TRectNode();
    root_.rect = TRect{0, 0, width_, height_};
    live_.clear();
    usedArea_ = 0;
    updateFreeSizes();
}

void TRectAllocator::findBest(int width, int height, bool& found) {
    found_ = false;
    bestWidth_ = bestHeight_ = 0;
    if (width_ * height_ - usedArea_ >= width * height) visitBest(root_, width, height);
    found = found_;
}

bool TRectAllocator::fits(int width, int height) const {
    if (width_ * height_ - usedArea_ < width * height || width > maxFreeWidth_ || height > maxFreeHeight_)
        return false;
    for (const auto& size : freeSizes_) {
        if (size.first < width) return false;
        if (size.second >= height) return true;
    }
    return false;
}

void TRectAllocator::visitBest(const TRectNode& node, int width, int height) {
    if (!node.children.empty()) {
        for (const TRectNode& child : node.children) visitBest(child, width, height);
        return;
    }
    const int w = node.rect.right - node.rect.left;
    const int h = node.rect.bottom - node.rect.top;
    if (!node.free || w < width || h < height) return;
    if (found_ && w * h > bestWidth_ * bestHeight_) return;
    found_ = true;
    best_ = node.rect;
    bestWidth_ = w;
    bestHeight_ = h;
}

bool TRectAllocator::allocate(const TRect& rect) {
    if (!carve(root_, rect)) return false;
    live_.push_back(rect);
    usedArea_ += area(rect);
    updateFreeSizes();
    return true;
}

// The free leaves the allocation does not touch stay free, so a strip inside one of them, or
// inside a strip already kept for this allocation, is left out.
bool TRectAllocator::carve(TRectNode& node, const TRect& rect) {
    std::vector<TRect> keptFree;
    collectFreeLeavesBeside(root_, rect, keptFree);
    return allocateIn(node, rect, keptFree);
}

bool TRectAllocator::allocateIn(TRectNode& node, const TRect& rect, std::vector<TRect>& keptFree) {
    if (!intersects(node.rect, rect)) return false;
    if (node.children.empty()) {
        if (!node.free) return false;
        split(node, rect, keptFree);
        return true;
    }
    bool splitAny = false;
    for (TRectNode& child : node.children) {
        if (child.free) splitAny = allocateIn(child, rect, keptFree) || splitAny;
    }
    return splitAny;
}

void TRectAllocator::split(TRectNode& leaf, const TRect& rect, std::vector<TRect>& keptFree) {
    const TRect& n = leaf.rect;
    const TRect i{std::max(n.left, rect.left), std::max(n.top, rect.top), std::min(n.right, rect.right),
                  std::min(n.bottom, rect.bottom)};
    const int touches = (i.left == n.left ? 1 : 0) | (i.top == n.top ? 2 : 0) | (i.right == n.right ? 4 : 0) |
                        (i.bottom == n.bottom ? 8 : 0);
    leaf.splitBy = rect;
    leaf.children.push_back(TRectNode{i, false, TRect{}, {}});
    for (const char* side = kStripOrder[touches]; *side; ++side) {
        const TRect free = strip(*side, n, i);
        const auto holds = [&free](const TRect& kept) { return contains(kept, free); };
        if (std::any_of(keptFree.begin(), keptFree.end(), holds)) continue;
        keptFree.push_back(free);
        leaf.children.push_back(TRectNode{free, true, TRect{}, {}});
    }
}

void TRectAllocator::release(const TRect& rect) {
    usedArea_ -= area(rect);
    const auto same = [&rect](const TRect& r) { return rectEquals(r, rect); };
    const auto live = std::find_if(live_.begin(), live_.end(), same);
    if (live != live_.end()) live_.erase(live);
    releaseIn(root_, rect);
    updateFreeSizes();
}

void TRectAllocator::releaseIn(TRectNode& node, const TRect& rect) {
    if (node.children.empty()) return;
    if (!rectEquals(node.splitBy, rect)) {
        for (TRectNode& child : node.children) releaseIn(child, rect);
        return;
    }
    std::vector<TRect> later;
    for (const TRectNode& child : node.children) collectAllocations(child, later);
    // An allocation carved where a strip of this node was left out is recorded elsewhere.
    for (const TRect& allocation : live_) {
        const auto same = [&allocation](const TRect& r) { return rectEquals(r, allocation); };
        if (intersects(node.rect, allocation) && std::none_of(later.begin(), later.end(), same))
            later.push_back(allocation);
    }
    node.children.clear();
    for (const TRect& allocation : later) carve(node, allocation);
}

// An allocation that split several overlapping strips is recorded in each of them; it is
// collected once, since carving it again changes nothing and re-carving every copy makes a
// release grow with the square of the tree.
void TRectAllocator::collectAllocations(const TRectNode& node, std::vector<TRect>& allocations) {
    if (node.children.empty()) return;
    const auto same = [&node](const TRect& r) { return rectEquals(r, node.splitBy); };
    if (std::none_of(allocations.begin(), allocations.end(), same)) allocations.push_back(node.splitBy);
    for (const TRectNode& child : node.children) collectAllocations(child, allocations);
}

// Keeps, widest first, the free sizes that no other free leaf is at least as wide and as tall as.
void TRectAllocator::updateFreeSizes() {
    freeSizes_.clear();
    collectFreeSizes(root_);
    std::sort(freeSizes_.begin(), freeSizes_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::vector<std::pair<int, int>> frontier;
    for (const auto& size : freeSizes_)
        if (frontier.empty() || size.second > frontier.back().second) frontier.push_back(size);
    freeSizes_.swap(frontier);
    maxFreeWidth_ = freeSizes_.empty() ? 0 : freeSizes_.front().first;
    maxFreeHeight_ = freeSizes_.empty() ? 0 : freeSizes_.back().second;
    maxFreeArea_ = 0;
    for (const auto& size : freeSizes_) maxFreeArea_ = std::max(maxFreeArea_, size.first * size.second);
}

void TRectAllocator::collectFreeSizes(const TRectNode& node) {
    if (!node.children.empty()) {
        for (const TRectNode& child : node.children) collectFreeSizes(child);
        return;
    }
    if (node.free)
        freeSizes_.emplace_back(node.rect.right - node.rect.left, node.rect.bottom - node.rect.top);
}
