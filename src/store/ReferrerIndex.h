#pragma once

#include <unordered_map>
#include <vector>

#include "store/Link.h"

class TDataNode;

// The back-links of one object: every (object, field) that links here, each pair once, in
// the order they were recorded. Most objects have only a few, which a scan finds fastest; past
// kScanned entries an index by pair keeps recording and forgetting O(1). Entries whose
// referring object died read as gone and are dropped from time to time.
class TReferrerIndex {
public:
    // False when the pair is already recorded.
    bool add(const TDataRef& referrer, int fieldId);
    // False when the pair was not recorded.
    bool remove(const TDataRef& referrer, int fieldId);
    bool contains(const TDataRef& referrer, int fieldId) const;
    // The back-links whose referrer still exists, in recording order.
    std::vector<t_link> live() const;
    void clear();

private:
    struct TKeyHash {
        size_t operator()(const std::pair<const TDataNode*, int>& key) const;
    };
    using TKey = std::pair<const TDataNode*, int>;

    static constexpr size_t kScanned = 8;

    // The live entry of the key, or -1.
    int find(const TKey& key) const;
    int scan(const TKey& key) const;
    void buildIndex();
    // Whether an index entry still names a live link of its referrer.
    bool isLive(const std::pair<const TKey, int>& entry) const;
    void compact();

    std::vector<t_link> links_;
    // Only while indexed_; it stays so until clear().
    std::unordered_map<TKey, int, TKeyHash> index_;
    bool indexed_ = false;
    size_t compactAt_ = 16;
};
