/*
 * Copies a table definition and walks its fields once, so that later lookups by id, attribute or
 * element need no search.
 */
#include "store/RecordLayout.h"

#include "store/DataType.h"
#include "store/FieldDefPool.h"

TRecordLayout::TRecordLayout(const TTableDef& definition) : definition_(definition) {
    const std::vector<TFieldDef>& all = definition_.fields();
    pooled_.reserve(all.size());
    for (size_t slot = 0; slot < all.size(); ++slot) {
        pooled_.push_back(&TFieldDefPool::intern(all[slot]));
        // emplace leaves an existing entry alone, so a repeated field id keeps the position of its
        // first field.
        slots_.emplace(all[slot].getNameId(), static_cast<int>(slot));
        if (isAttributeType(all[slot].getType())) attributeSlots_.push_back(slot);
        if (isElementType(all[slot].getType())) elementSlots_.push_back(slot);
    }
}

int TRecordLayout::slotOf(int fieldId) const {
    const auto found = slots_.find(fieldId);
    return found == slots_.end() ? -1 : found->second;
}
