#include "store/XmlNameTable.h"

#include <algorithm>

#include "base/Log.h"
#include "store/ByteWords.h"

namespace {

constexpr const char* kBuiltInNames[] = {
    "x",        "y",          "top",         "left",        "bottom",   "right", "path",
    "position", "cutting",    "transparent", "areaInFront", "name",     "id",    "order",
    "Link",     "Links",      "version",     "newId",       "tableId",  "field", "parentLink",
    "rect",     "motiv",      "point",       "string",      "text",     "int",   "standing",
    "sprite",   "spritepart", "spriteparts", "pause",       "SaveGame", "float", "SavedObject",
};

// Ids 36 to 49 are reserved and all carry this one name.
constexpr const char* kReservedName = "DSunused";
constexpr int kLastBuiltInId = 49;
// The name index starts with this many slots (a power of two, as every later size).
constexpr size_t kFirstIndexSize = 1024;
constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;

// Up to eight bytes of the name from offset at on, zero-padded, read without passing its end.
uint64_t paddedWord(std::string_view name, size_t at) {
    const char* bytes = name.data() + at;
    const size_t left = name.size() - at;
    if (left >= 8) return loadWord<uint64_t>(bytes);
    if (left >= 4) {
        const uint64_t low = loadWord<uint32_t>(bytes);
        const uint64_t high = loadWord<uint32_t>(bytes + left - 4);
        return low | (high >> (8 * (8 - left))) << 32;
    }
    uint64_t word = static_cast<uint8_t>(bytes[0]);
    if (left > 1) word |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[1])) << 8;
    if (left > 2) word |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[2])) << 16;
    return word;
}

}  // namespace

TXmlNameTable& TXmlNameTable::instance() {
    static TXmlNameTable table;
    return table;
}

void TXmlNameTable::reset() {
    names_.clear();
    firstIds_.clear();
    for (const char* name : kBuiltInNames) append(name);
    while (count() < kLastBuiltInId) append(kReservedName);
}

void TXmlNameTable::append(const std::string& name) {
    names_.push_back(name);
    if (2 * names_.size() <= firstIds_.size()) {
        index(name, count());
        return;
    }
    // Grown by doubling, re-entered in id order so that the first id of a name stays.
    size_t size = std::max(kFirstIndexSize, firstIds_.size());
    while (2 * names_.size() > size) size *= 2;
    firstIds_.assign(size, TSlot{});
    for (size_t i = 0; i < names_.size(); ++i) index(names_[i], static_cast<int>(i) + 1);
}

// Words, not bytes: names are short, and a byte-serial hash would dominate the lookup. This
// and the probing below are inline, as they lie on the path of every tag read.
inline TXmlNameTable::TKey TXmlNameTable::keyOf(std::string_view name) {
    static_assert(kKeyWords == 2, "the key is made of two words");
    TKey key = {};
    if (!name.empty()) key.words[0] = paddedWord(name, 0);
    if (name.size() > 8) key.words[1] = paddedWord(name, 8);
    uint64_t hash = name.size();
    for (uint64_t word : key.words) hash = (hash ^ word) * kHashMultiplier;
    key.hash = static_cast<uint32_t>(hash >> 32);
    return key;
}

void TXmlNameTable::index(const std::string& name, int id) {
    const TKey key = keyOf(name);
    TSlot& slot = firstIds_[slotOf(name, key)];
    if (slot.id != 0) return;
    slot.key = key;
    slot.size = static_cast<uint32_t>(name.size());
    slot.id = id;
}

inline bool TXmlNameTable::holds(const TSlot& slot, std::string_view name, const TKey& key) const {
    for (size_t i = 0; i < kKeyWords; ++i)
        if (slot.key.words[i] != key.words[i]) return false;
    return slot.key.hash == key.hash && slot.size == name.size() &&
           (name.size() <= kKeyBytes || names_[static_cast<size_t>(slot.id) - 1] == name);
}

// Linear probing.
inline size_t TXmlNameTable::slotOf(std::string_view name, const TKey& key) const {
    const size_t mask = firstIds_.size() - 1;
    for (size_t at = key.hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = firstIds_[at];
        if (slot.id == 0 || holds(slot, name, key)) return at;
    }
}

bool TXmlNameTable::registerName(const std::string& name, int id) {
    if (id != count() + 1) {
        logLine(name);
        return false;
    }
    append(name);
    return true;
}

const std::string& TXmlNameTable::nameOfId(int id) const {
    static const std::string kNone;
    if (id < 1 || id > count()) return kNone;
    return names_[id - 1];
}

bool TXmlNameTable::idOfName(std::string_view name, int& id) const {
    const int found = firstIds_[slotOf(name, keyOf(name))].id;
    if (found == 0) return false;
    id = found;
    return true;
}
