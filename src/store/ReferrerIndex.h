#pragma once

#include <vector>

#include "store/Link.h"

class TDataNode;

// The back-links of one object: every (object, field) that links here, each pair once, in
// the order they were recorded. Most objects have only a few, which a scan finds fastest; past
// kScanned entries a flat open-addressed table of entry positions keeps recording and
// forgetting O(1) without a node allocation per entry. Entries whose referring object died
// read as gone and are dropped from time to time.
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
    static constexpr size_t kScanned = 8;
    static constexpr int kEmpty = -1;

    // The live entry of the pair, or -1.
    int find(const TDataNode* node, int fieldId) const;
    int scan(const TDataNode* node, int fieldId) const;
    // Where the pair's probe sequence starts in the table.
    size_t startOf(const TDataNode* node, int fieldId) const;
    // Enters an entry position in the table, making it larger first when it is half full.
    void enter(int position);
    void buildIndex();
    void compact();

    std::vector<t_link> links_;
    // Entry positions by pair (kEmpty where free), a power of two long; empty until the
    // entries outgrow kScanned, and it stays in use until clear(). A slot whose entry is gone
    // matches no pair (its reference is null), so forgetting leaves the slot in place.
    std::vector<int> slots_;
    size_t filled_ = 0;
    size_t compactAt_ = 16;
};
