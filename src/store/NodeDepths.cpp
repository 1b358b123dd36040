#include "store/NodeDepths.h"

#include "store/DataTable.h"
#include "store/TablePositions.h"

TNodeDepths::TNodeDepths(const std::vector<std::unique_ptr<TDataTable>>& tables,
                         const TTablePositions& positions)
    : positions_(positions) {
    for (const auto& table : tables) {
        std::vector<TDataNode*> nodes = table->nodes();
        const size_t count = nodes.empty() ? 0 : static_cast<size_t>(nodes.back()->getTableSlot()) + 1;
        const size_t first = places_.size();
        firstSlot_.push_back(first);
        slotCount_.push_back(count);
        places_.resize(first + count, TPlace{nullptr, kUnknown});
        for (const TDataNode* node : nodes) places_[first + static_cast<size_t>(node->getTableSlot())].node = node;
    }
}

int TNodeDepths::placeOf(const TDataNode* node) const {
    const int slot = node->getTableSlot();
    const int position = positions_.find(node->getId().tableIndex);
    if (slot < 0 || position < 0) return -1;
    const size_t table = static_cast<size_t>(position);
    if (static_cast<size_t>(slot) >= slotCount_[table]) return -1;
    const size_t place = firstSlot_[table] + static_cast<size_t>(slot);
    return places_[place].node == node ? static_cast<int>(place) : -1;
}

int& TNodeDepths::at(const TDataNode* node) {
    const int place = placeOf(node);
    if (place >= 0) return places_[static_cast<size_t>(place)].depth;
    // Map entries stay where they are as others join.
    return others_.try_emplace(node, kUnknown).first->second;
}
