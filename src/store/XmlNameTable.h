#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The process-wide table of XML names: the name with id n is entry n, counting from 1.
// Ids 1 to 49 are the store's own names, present from the first use on; the game schema
// registers its names from 50 on, strictly in ascending order.
class TXmlNameTable {
public:
    static TXmlNameTable& instance();

    // Appends the name when id is the number of names held plus one; otherwise logs the
    // name alone and answers false.
    bool registerName(const std::string& name, int id);

    // The name with that id, or "" for an id that the table does not hold.
    const std::string& nameOfId(int id) const;

    // The first id registered with exactly this name (so "DSunused" is always 36).
    bool idOfName(std::string_view name, int& id) const;

    int count() const { return static_cast<int>(names_.size()); }

    // Back to the built-in names alone (tests).
    void reset();

private:
    TXmlNameTable() { reset(); }
    void append(const std::string& name);

    // A name's first bytes as zero-padded words, and a hash of them and the size. Names up to
    // kKeyBytes long are told apart by their key alone, so that a lookup touches one
    // cache line; longer ones are compared with their entry in names_ as well.
    static constexpr size_t kKeyWords = 2;
    static constexpr size_t kKeyBytes = 8 * kKeyWords;
    struct TKey {
        uint64_t words[kKeyWords];
        uint32_t hash;
    };
    struct alignas(32) TSlot {
        TKey key;
        uint32_t size;
        int id;  // 0: empty
    };
    static TKey keyOf(std::string_view name);

    // Enters the name with that id unless an earlier id holds it.
    void index(const std::string& name, int id);
    // The slot where name is or would go.
    size_t slotOf(std::string_view name, const TKey& key) const;
    bool holds(const TSlot& slot, std::string_view name, const TKey& key) const;

    std::vector<std::string> names_;
    // The first id of each name, open-addressed and at most half full, since a lookup lies on
    // the path of every tag and attribute read. The hash spares most name comparisons.
    std::vector<TSlot> firstIds_;
};
