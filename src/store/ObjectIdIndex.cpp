/*
 * Keeps an id in the vector or the map, not in both, because insert first asks find, which looks
 * in each.
 */
#include "store/ObjectIdIndex.h"

TDataNode* TObjectIdIndex::find(int id) const {
    const size_t slot = static_cast<size_t>(id);
    // An empty slot does not settle it: the vector may have grown past an id that went to the map
    // earlier.
    if (id >= 0 && slot < dense_.size() && dense_[slot]) return dense_[slot];
    const auto found = sparse_.find(id);
    return found == sparse_.end() ? nullptr : found->second;
}

bool TObjectIdIndex::insert(int id, TDataNode* node) {
    if (find(id)) return false;
    const size_t slot = static_cast<size_t>(id);
    // With 10 ids held the limit is 1044: id 1043 may grow the vector, 1044 goes to the map.
    if (id >= 0 && slot >= dense_.size() && slot < 2 * count_ + kDenseSlack) dense_.resize(slot + 1);
    if (id >= 0 && slot < dense_.size()) {
        dense_[slot] = node;
    } else {
        sparse_.emplace(id, node);
    }
    ++count_;
    return true;
}

void TObjectIdIndex::erase(int id) {
    const size_t slot = static_cast<size_t>(id);
    if (id >= 0 && slot < dense_.size() && dense_[slot]) {
        dense_[slot] = nullptr;
    } else if (sparse_.erase(id) == 0) {
        return;
    }
    --count_;
}

void TObjectIdIndex::clear() {
    dense_ = std::vector<TDataNode*>();
    sparse_.clear();
    count_ = 0;
}
