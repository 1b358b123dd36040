#pragma once

// The identity of a stored object. Two ids name the same object when object id and table index
// agree; the store id and the order number travel along but do not take part.
struct TObjectId {
    int objectId = -1;    // unique within its table; the root object has 1
    int tableIndex = -1;  // -1 for the root object
    int storeId = -1;     // the store the object lives in
    int order = -1;       // position among its siblings

    TObjectId() = default;
    TObjectId(int objectId, int tableIndex, int storeId, int order)
        : objectId(objectId), tableIndex(tableIndex), storeId(storeId), order(order) {}

    bool operator==(const TObjectId& other) const {
        return objectId == other.objectId && tableIndex == other.tableIndex;
    }
    bool operator!=(const TObjectId& other) const { return !(*this == other); }
};
