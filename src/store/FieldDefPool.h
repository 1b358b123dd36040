#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "store/FieldDef.h"

// The process-wide home of the field definitions that values point to, so that a value
// carries a pointer instead of a copy of its definition. Equal definitions share one entry;
// definitions with a default value are equal only when they are copies of one construction
// (default values need not compare equal to themselves). Entries never move and the pool is
// never destroyed, so no value outlives its definition, not even one in static storage. Like
// the whole store, it is used from one thread.
class TFieldDefPool {
public:
    // The pooled definition equal to definition (definition itself when it is pooled).
    static const TFieldDef& intern(const TFieldDef& definition) {
        return definition.pooled_ ? definition : instance().find(definition);
    }
    // The number of entries (for tests).
    static size_t size();

private:
    static TFieldDefPool& instance();
    static bool equal(const TFieldDef& a, const TFieldDef& b);
    static int64_t keyOf(const TFieldDef& definition);
    const TFieldDef& find(const TFieldDef& definition);

    std::deque<TFieldDef> entries_;
    std::unordered_multimap<int64_t, const TFieldDef*> byKey_;
};
