/*
 * Lays the slots of all tables end to end in one array, so a node's place is its table's start
 * plus its slot. With tables of 3 and 5 slots, slot 2 of the second table is at 3 + 2 = 5. Nodes
 * that placeOf cannot place get a map entry instead.
 */
#include "store/NodeDepths.h"

#include "store/DataTable.h"
#include "store/TablePositions.h"

TNodeDepths::TNodeDepths(int storeId, const std::vector<std::unique_ptr<TDataTable>>& tables,
                         const TTablePositions& positions)
    : storeId_(storeId), positions_(positions) {
    for (const auto& table : tables) {
        const size_t count = table->slotCount();
        firstSlot_.push_back(depths_.size());
        slotCount_.push_back(count);
        depths_.resize(depths_.size() + count, kUnknown);
    }
}

int TNodeDepths::placeOf(const TDataNode* node) const {
    const TObjectId& id = node->getId();
    const int slot = node->getTableSlot();
    if (slot < 0 || id.storeId != storeId_) return -1;
    const int position = positions_.find(id.tableIndex);
    if (position < 0) return -1;
    const size_t table = static_cast<size_t>(position);
    // A slot past the count taken at construction would land in the next table's range, so it goes
    // to the map.
    if (static_cast<size_t>(slot) >= slotCount_[table]) return -1;
    return static_cast<int>(firstSlot_[table] + static_cast<size_t>(slot));
}

int& TNodeDepths::at(const TDataNode* node) {
    const int place = placeOf(node);
    if (place >= 0) return depths_[static_cast<size_t>(place)];
    // Map entries stay where they are as others join.
    return others_.try_emplace(node, kUnknown).first->second;
}
