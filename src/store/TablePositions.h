#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Where each table of a store stands in the store order, by table index. Schemas number their
// tables with small indexes, which index a vector directly; any other index is looked up among
// the few others.
class TTablePositions {
public:
    // The index must not be held yet.
    void add(int tableIndex, int position);
    // The position of the table of that index, or -1.
    int find(int tableIndex) const;

private:
    static constexpr int kDirectIndexes = 1024;

    std::vector<int> direct_;
    std::vector<std::pair<int, int>> others_;
};
