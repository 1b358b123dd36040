/*
 * Keeps positions in a vector for table indexes 0 to 1023 and in a searched pair list for others.
 */
#include "store/TablePositions.h"

void TTablePositions::add(int tableIndex, int position) {
    if (tableIndex < 0 || tableIndex >= kDirectIndexes) {
        others_.emplace_back(tableIndex, position);
        return;
    }
    const size_t slot = static_cast<size_t>(tableIndex);
    // Gaps get -1, which find answers for an absent table: adding index 5 first makes six slots,
    // with 0 to 4 at -1.
    if (slot >= direct_.size()) direct_.resize(slot + 1, -1);
    direct_[slot] = position;
}

int TTablePositions::findOther(int tableIndex) const {
    for (const auto& [index, position] : others_) {
        if (index == tableIndex) return position;
    }
    return -1;
}
