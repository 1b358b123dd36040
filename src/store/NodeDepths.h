#pragma once

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataNode;
class TDataTable;
class TTablePositions;

// Depths in the ownership tree, recorded per object while a store measures its chains. The
// objects of the store's tables are found by table and slot, so no map over every object is
// needed; any other object (the root, one of another store) goes to a small map.
class TNodeDepths {
public:
    static constexpr int kUnknown = INT_MIN;

    TNodeDepths(const std::vector<std::unique_ptr<TDataTable>>& tables, const TTablePositions& positions);

    // The depth recorded for node, kUnknown until one is stored there. One lookup serves both
    // the test and the store, and the place stays valid while the depths live.
    int& at(const TDataNode* node);

private:
    // A slot's object (so that a stranger claiming the slot is told apart) beside its depth,
    // so that a lookup misses the cache once.
    struct TPlace {
        const TDataNode* node;
        int depth;
    };

    // The place of a table object among the slots, or -1 for any other object.
    int placeOf(const TDataNode* node) const;

    const TTablePositions& positions_;
    // Per table position: where its slots begin among the slots below, and how many it has.
    std::vector<size_t> firstSlot_;
    std::vector<size_t> slotCount_;
    std::vector<TPlace> places_;
    std::unordered_map<const TDataNode*, int> others_;
};
