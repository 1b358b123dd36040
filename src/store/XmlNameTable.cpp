#include "store/XmlNameTable.h"

#include <algorithm>
#include <cstdint>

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
    firstIds_.assign(size, 0);
    for (size_t i = 0; i < names_.size(); ++i) index(names_[i], static_cast<int>(i) + 1);
}

void TXmlNameTable::index(const std::string& name, int id) {
    int& slot = firstIds_[slotOf(name)];
    if (slot == 0) slot = id;
}

size_t TXmlNameTable::slotOf(std::string_view name) const {
    // FNV-1a, then linear probing.
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    const size_t mask = firstIds_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int id = firstIds_[slot];
        if (id == 0 || names_[static_cast<size_t>(id) - 1] == name) return slot;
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
    const int found = firstIds_[slotOf(name)];
    if (found == 0) return false;
    id = found;
    return true;
}
