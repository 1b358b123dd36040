#pragma once

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataNode;
class TDataTable;
class TTablePositions;

// Depths in the ownership tree, recorded per object while a store measures its chains. The
// objects of the store's tables are found by table and slot in a flat array of depths, so no
// map over every object is needed; any other object (the root, one of another store) goes to
// a small map. An object of the store with a slot is the one in that slot: nothing else
// carries the store's id.
class TNodeDepths {
public:
    static constexpr int kUnknown = INT_MIN;

    TNodeDepths(int storeId, const std::vector<std::unique_ptr<TDataTable>>& tables,
                const TTablePositions& positions);

    // The depth recorded for node, kUnknown until one is stored there. One lookup serves both
    // the test and the store, and the place stays valid while the depths live.
    int& at(const TDataNode* node);

private:
    // The place of a table object among the slots, or -1 for any other object.
    int placeOf(const TDataNode* node) const;

    int storeId_;
    const TTablePositions& positions_;
    // Per table position: where its slots begin among the slots below, and how many it has.
    std::vector<size_t> firstSlot_;
    std::vector<size_t> slotCount_;
    std::vector<int> depths_;
    std::unordered_map<const TDataNode*, int> others_;
};
