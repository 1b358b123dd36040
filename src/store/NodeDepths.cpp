#include "store/NodeDepths.h"

#include "store/DataTable.h"
#include "store/TablePositions.h"

TNodeDepths::TNodeDepths(const std::vector<std::unique_ptr<TDataTable>>& tables,
                         const TTablePositions& positions)
    : positions_(positions) {
    for (const auto& table : tables) {
        std::vector<TDataNode*> nodes = table->nodes();
        const size_t count = nodes.empty() ? 0 : static_cast<size_t>(nodes.back()->getTableSlot()) + 1;
        firstSlot_.push_back(nodes_.size());
        slotCount_.push_back(count);
        if (count == nodes.size()) {
            // No empty slots (as after a load): the list is already in slot order.
            nodes_.insert(nodes_.end(), nodes.begin(), nodes.end());
            continue;
        }
        const size_t first = nodes_.size();
        nodes_.resize(first + count, nullptr);
        for (const TDataNode* node : nodes) nodes_[first + static_cast<size_t>(node->getTableSlot())] = node;
    }
    depths_.assign(nodes_.size(), kUnknown);
}

int TNodeDepths::placeOf(const TDataNode* node) const {
    const int slot = node->getTableSlot();
    const int position = positions_.find(node->getId().tableIndex);
    if (slot < 0 || position < 0) return -1;
    const size_t table = static_cast<size_t>(position);
    if (static_cast<size_t>(slot) >= slotCount_[table]) return -1;
    const size_t place = firstSlot_[table] + static_cast<size_t>(slot);
    return nodes_[place] == node ? static_cast<int>(place) : -1;
}

int TNodeDepths::get(const TDataNode* node) const {
    const int place = placeOf(node);
    if (place >= 0) return depths_[static_cast<size_t>(place)];
    const auto found = others_.find(node);
    return found == others_.end() ? kUnknown : found->second;
}

void TNodeDepths::set(const TDataNode* node, int depth) {
    const int place = placeOf(node);
    if (place >= 0) {
        depths_[static_cast<size_t>(place)] = depth;
    } else {
        others_[node] = depth;
    }
}
