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

// Eight bytes a step: names are short, and a byte-serial hash would dominate the lookup.
uint32_t hashOf(std::string_view name) {
    uint64_t hash = name.size();
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= name.size(); at += sizeof(uint64_t)) {
        uint64_t chunk;
        std::memcpy(&chunk, name.data() + at, sizeof chunk);
        hash = (hash ^ chunk) * kHashMultiplier;
    }
    uint64_t tail = 0;
    for (int shift = 0; at < name.size(); ++at, shift += 8)
        tail |= static_cast<uint64_t>(static_cast<uint8_t>(name[at])) << shift;
    hash = (hash ^ tail) * kHashMultiplier;
    return static_cast<uint32_t>(hash >> 32);
}

bool sameName(const std::string& stored, std::string_view name) {
    if (stored.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (stored[i] != name[i]) return false;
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
    firstIds_.assign(size, TSlot{0, 0});
    for (size_t i = 0; i < names_.size(); ++i) index(names_[i], static_cast<int>(i) + 1);
}

void TXmlNameTable::index(const std::string& name, int id) {
    const uint32_t hash = hashOf(name);
    TSlot& slot = firstIds_[slotOf(name, hash)];
    if (slot.id == 0) slot = TSlot{hash, id};
}

// Linear probing.
size_t TXmlNameTable::slotOf(std::string_view name, uint32_t hash) const {
    const size_t mask = firstIds_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = firstIds_[at];
        if (slot.id == 0 || (slot.hash == hash && sameName(names_[static_cast<size_t>(slot.id) - 1], name)))
            return at;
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
