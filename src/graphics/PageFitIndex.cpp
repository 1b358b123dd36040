/*
 * Keeps a binary tree in one array, where each inner node holds the maxima of its two children. A
 * change to a page rewrites its leaf and then its ancestors, and a search goes left before right,
 * so the lowest fitting index wins.
 */
#include "graphics/PageFitIndex.h"

#include <algorithm>

void TPageFitIndex::set(int index, int maxWidth, int maxHeight, int maxArea) {
    if (index >= pages_) grow(index + 1);
    int node = leaves_ + index;
    nodes_[node] = TBounds{maxWidth, maxHeight, maxArea};
    // With 4 leaves, page 2 sits at node 6, and its change is pulled into nodes 3 and 1.
    for (node /= 2; node >= 1; node /= 2) pull(node);
}

void TPageFitIndex::pull(int node) {
    const TBounds& a = nodes_[2 * node];
    const TBounds& b = nodes_[2 * node + 1];
    nodes_[node] =
        TBounds{std::max(a.width, b.width), std::max(a.height, b.height), std::max(a.area, b.area)};
}

int TPageFitIndex::findFirst(int width, int height, const std::function<bool(int)>& fits) const {
    return pages_ == 0 ? -1 : findIn(1, 0, leaves_ - 1, width, height, fits);
}

int TPageFitIndex::findIn(int node, int first, int last, int width, int height,
                          const std::function<bool(int)>& fits) const {
    const TBounds& bounds = nodes_[node];
    // The three maxima may come from different places, so passing this test does not prove a fit.
    // Leaves from pages_ on belong to no page yet.
    if (first >= pages_ || bounds.width < width || bounds.height < height || bounds.area < width * height)
        return -1;
    if (first == last) return fits(first) ? first : -1;
    const int middle = first + (last - first) / 2;
    const int found = findIn(2 * node, first, middle, width, height, fits);
    return found >= 0 ? found : findIn(2 * node + 1, middle + 1, last, width, height, fits);
}

void TPageFitIndex::clear() {
    pages_ = leaves_ = 0;
    nodes_.clear();
}

// Makes room for count pages; the tree doubles when it is full, keeping the bounds set so far.
void TPageFitIndex::grow(int count) {
    if (count > leaves_) {
        // Leaves start at index leaves_, so they move when the tree doubles; their bounds are
        // saved first and the inner nodes rebuilt from the bottom up.
        std::vector<TBounds> kept(nodes_.begin() + leaves_, nodes_.begin() + leaves_ + pages_);
        int leaves = std::max(leaves_, 1);
        while (leaves < count) leaves *= 2;
        leaves_ = leaves;
        nodes_.assign(std::size_t(2 * leaves), TBounds{});
        std::copy(kept.begin(), kept.end(), nodes_.begin() + leaves);
        for (int node = leaves - 1; node >= 1; --node) pull(node);
    }
    pages_ = count;
}
