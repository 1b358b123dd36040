#include "schema/XmlNames.h"

#include <exception>
#include <iterator>
#include <string>

#include "base/Log.h"
#include "schema/XmlVocabulary.h"
#include "store/XmlFile.h"

namespace {

struct TGameName {
    int id;
    const char* name;
};

constexpr TGameName kGameNames[] = {
#define PLAYER_XML_NAME(id, name) {id, #name},
    PLAYER_XML_VOCABULARY(PLAYER_XML_NAME)
#undef PLAYER_XML_NAME
};

// The name table takes ids only in ascending order without a gap.
constexpr bool consecutiveFromFirst() {
    int expected = kFirstGameNameId;
    for (const TGameName& entry : kGameNames)
        if (entry.id != expected++) return false;
    return expected == kLastGameNameId + 1;
}

static_assert(consecutiveFromFirst());

bool namesRegistered() {
    return TXmlFile::nameOfId(kLastGameNameId) == kGameNames[std::size(kGameNames) - 1].name;
}

}  // namespace

void createXmlNames() {
    if (namesRegistered()) return;
    try {
        // A refused pair is logged by the name table; registration goes on with the next.
        for (const TGameName& entry : kGameNames) TXmlFile::registerName(std::string(entry.name), entry.id);
    } catch (const std::exception& problem) {
        endOnFatalError(
            stdout, -1,
            std::string("TKorvantineAdventure: Problem with Creating the XML Names ") + problem.what());
    }
}
