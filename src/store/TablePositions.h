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
    int find(int tableIndex) const {
        const size_t slot = static_cast<size_t>(tableIndex);
        if (tableIndex < 0 || tableIndex >= kDirectIndexes) return findOther(tableIndex);
        return slot < direct_.size() ? direct_[slot] : -1;
    }

private:
    static constexpr int kDirectIndexes = 1024;

    int findOther(int tableIndex) const;

    std::vector<int> direct_;
    std::vector<std::pair<int, int>> others_;
};
