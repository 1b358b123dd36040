#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class TDataNode;

// One object per object id of a table. Files number a table's objects densely from 0, so
// such ids index a vector; ids far beyond the number held (only damaged files have them)
// go to a map, so no id can make the vector huge.
class TObjectIdIndex {
public:
    // The object held for id, or null.
    TDataNode* find(int id) const;
    // False (and nothing changes) when id is held already.
    bool insert(int id, TDataNode* node);
    void erase(int id);
    void clear();

private:
    // Ids below twice the number held plus this many take the vector.
    static constexpr size_t kDenseSlack = 1024;

    std::vector<TDataNode*> dense_;
    std::unordered_map<int, TDataNode*> sparse_;
    size_t count_ = 0;
};
