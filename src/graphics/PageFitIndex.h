#pragma once

#include <functional>
#include <vector>

// Finds the first texture page, in list order, with a place for a size, without asking every
// page: a tree over the pages keeps the widest, the tallest and the largest free place below
// each node, so that a search passes over whole runs of pages where nothing is wide, tall or
// large enough. Costs a
// logarithm of the page count per change and, in practice, per search.
class TPageFitIndex {
public:
    // Page index's widest, tallest and largest free place (0 for a full page or a free slot).
    void set(int index, int maxWidth, int maxHeight, int maxArea);
    // The first page whose bounds allow width x height and that fits answers true for; -1 when none.
    int findFirst(int width, int height, const std::function<bool(int)>& fits) const;
    void clear();

private:
    struct TBounds {
        int width = 0;
        int height = 0;
        int area = 0;
    };

    int findIn(int node, int first, int last, int width, int height,
               const std::function<bool(int)>& fits) const;
    void grow(int count);
    void pull(int node);

    int pages_ = 0;
    int leaves_ = 0;              // a power of two, at least pages_
    std::vector<TBounds> nodes_;  // node 1 is the root; node n's children are 2n and 2n + 1
};
