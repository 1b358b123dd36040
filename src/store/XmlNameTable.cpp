#include "store/XmlNameTable.h"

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

}  // namespace

TXmlNameTable& TXmlNameTable::instance() {
    static TXmlNameTable table;
    return table;
}

void TXmlNameTable::reset() {
    firstIds_.clear();
    names_.clear();
    for (const char* name : kBuiltInNames) append(name);
    while (count() < kLastBuiltInId) append(kReservedName);
}

void TXmlNameTable::append(const std::string& name) {
    names_.push_back(name);
    firstIds_.emplace(names_.back(), count());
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
    auto found = firstIds_.find(name);
    if (found == firstIds_.end()) return false;
    id = found->second;
    return true;
}
