#pragma once

#include <unordered_map>
#include <vector>

#include "store/TableDef.h"

// The definition shared by every object of one table (or by the root object): the table
// definition and an index from field id to the field's position, so field lookups do not
// search. Objects keep a reference to it; it lives as long as their table.
class TRecordLayout {
public:
    explicit TRecordLayout(const TTableDef& definition);

    const TTableDef& getDefinition() const { return definition_; }
    const std::vector<TFieldDef>& fields() const { return definition_.fields(); }
    // The same definitions as entries of TFieldDefPool, for the values of new objects.
    const std::vector<const TFieldDef*>& pooledFields() const { return pooled_; }
    // The position of the first field with that id, or -1.
    int slotOf(int fieldId) const;
    // The positions of the fields that travel as attributes / as child elements, in field
    // order, so that reading and writing pass over the others without a look.
    const std::vector<size_t>& attributeSlots() const { return attributeSlots_; }
    const std::vector<size_t>& elementSlots() const { return elementSlots_; }

private:
    TTableDef definition_;
    std::vector<const TFieldDef*> pooled_;
    std::unordered_map<int, int> slots_;
    std::vector<size_t> attributeSlots_;
    std::vector<size_t> elementSlots_;
};
