#include "store/XmlNameTable.h"

#include <algorithm>
#include <cstring>

#include "base/Log.h"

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

uint64_t load64(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

uint64_t load32(const char* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The word of a name's bytes from offset at on: eight of them, or the last one to eight in
// a word that tells them apart at that count, read without passing the name's end.
uint64_t wordAt(const char* bytes, size_t size, size_t at) {
    const size_t left = size - at;
    bytes += at;
    if (left >= 8) return load64(bytes);
    if (left >= 4) return load32(bytes) | load32(bytes + left - 4) << 32;
    return static_cast<uint64_t>(static_cast<uint8_t>(bytes[0])) |
           static_cast<uint64_t>(static_cast<uint8_t>(bytes[left / 2])) << 8 |
           static_cast<uint64_t>(static_cast<uint8_t>(bytes[left - 1])) << 16;
}

// A word a step: names are short, and a byte-serial hash would dominate the lookup.
uint32_t hashOf(std::string_view name) {
    uint64_t hash = name.size();
    for (size_t at = 0; at < name.size(); at += 8)
        hash = (hash ^ wordAt(name.data(), name.size(), at)) * kHashMultiplier;
    return static_cast<uint32_t>(hash >> 32);
}

bool sameBytes(const char* stored, std::string_view name) {
    for (size_t at = 0; at < name.size(); at += 8)
        if (wordAt(stored, name.size(), at) != wordAt(name.data(), name.size(), at)) return false;
    return true;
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

void TXmlNameTable::index(const std::string& name, int id) {
    const uint32_t hash = hashOf(name);
    TSlot& slot = firstIds_[slotOf(name, hash)];
    if (slot.id != 0) return;
    slot.hash = hash;
    slot.id = id;
    slot.size = kLongName;
    if (name.size() > kSlotNameSize) return;
    std::memcpy(slot.bytes, name.data(), name.size());
    slot.size = static_cast<uint8_t>(name.size());
}

bool TXmlNameTable::holds(const TSlot& slot, std::string_view name) const {
    if (slot.size != kLongName) return slot.size == name.size() && sameBytes(slot.bytes, name);
    const std::string& stored = names_[static_cast<size_t>(slot.id) - 1];
    return stored.size() == name.size() && sameBytes(stored.data(), name);
}

// Linear probing.
size_t TXmlNameTable::slotOf(std::string_view name, uint32_t hash) const {
    const size_t mask = firstIds_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = firstIds_[at];
        if (slot.id == 0 || (slot.hash == hash && holds(slot, name))) return at;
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
    const int found = firstIds_[slotOf(name, hashOf(name))].id;
    if (found == 0) return false;
    id = found;
    return true;
}
