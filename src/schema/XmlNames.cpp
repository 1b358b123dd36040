#include "schema/XmlNames.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>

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
        std::printf("TKorvantineAdventure: Problem with Creating the XML Names %s\n", problem.what());
        std::fflush(stdout);
        std::exit(-1);
    }
}
