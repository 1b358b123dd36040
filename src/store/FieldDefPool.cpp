/*
 * Finds the shared entry for a field definition or adds one. A lookup narrows the candidates by
 * name id and type, then compares the remaining properties; on a miss the definition is copied
 * into a deque, whose existing elements stay put when it grows at the end, so handed-out
 * references remain valid.
 */
#include "store/FieldDefPool.h"

size_t TFieldDefPool::size() {
    return instance().entries_.size();
}

TFieldDefPool& TFieldDefPool::instance() {
    static TFieldDefPool* const pool = new TFieldDefPool();
    return *pool;
}

// Any new property of TFieldDef or TStorageRange has to be compared here as well, or definitions
// that differ in it would share an entry.
bool TFieldDefPool::equal(const TFieldDef& a, const TFieldDef& b) {
    const TStorageRange& x = a.range_;
    const TStorageRange& y = b.range_;
    if (a.nameId_ != b.nameId_ || a.type_ != b.type_ || a.targetTable_ != b.targetTable_ ||
        x.kind != y.kind || x.gameFrom != y.gameFrom || x.gameUntil != y.gameUntil ||
        x.saveFrom != y.saveFrom || x.saveUntil != y.saveUntil) {
        return false;
    }
    return a.defaultOrigin_ == b.defaultOrigin_;
}

int64_t TFieldDefPool::keyOf(const TFieldDef& definition) {
    // Shifted unsigned: anonymous definitions have the name id -1.
    const uint64_t high = static_cast<uint64_t>(static_cast<uint32_t>(definition.nameId_)) << 32;
    // Name id in the upper half, type in the lower: name id 3 with type 18 gives 3 * 2^32 + 18.
    // Different pairs never share a key, but one pair can have several definitions.
    return static_cast<int64_t>(high | static_cast<uint32_t>(definition.type_));
}

const TFieldDef& TFieldDefPool::find(const TFieldDef& definition) {
    const int64_t key = keyOf(definition);
    const auto range = byKey_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if (equal(*it->second, definition)) return *it->second;
    TFieldDef& pooled = entries_.emplace_back(definition);
    // Marks the entry itself, not the argument, so that intern returns it directly next time.
    pooled.pooled_ = true;
    byKey_.emplace(key, &pooled);
    return pooled;
}
