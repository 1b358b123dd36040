#pragma once

#include "schema/XmlVocabulary.h"

// Ids of the game vocabulary (see XmlVocabulary.h): XmlId::Screens is 51. They are part of
// the file format, so they never change; see createXmlNames for the name table they index.
namespace XmlId {
#define PLAYER_XML_ID(id, name) constexpr int name = id;
PLAYER_XML_VOCABULARY(PLAYER_XML_ID)
#undef PLAYER_XML_ID
}  // namespace XmlId
