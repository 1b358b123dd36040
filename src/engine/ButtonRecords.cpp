/*
 * Answers questions about Button records by following their links, and accepts null records
 * throughout.
 */
#include "engine/ButtonRecords.h"

#include "engine/LanguageTexts.h"
#include "schema/XmlIds.h"

bool isStandardCommand(const TDataRef& command) {
    // The null test comes first, so the parent is read only for a real record.
    return !command.isNull() && command.getParent().getLink(XmlId::BagStandardCommand) == command;
}

std::string commandName(const TDataRef& command, const TLanguageTexts& texts) {
    return command.isNull() ? std::string() : texts.textOf(command.getLink(XmlId::ButtonName));
}

std::string commandConjunction(const TDataRef& command, const TLanguageTexts& texts) {
    return command.isNull() ? std::string() : texts.textOf(command.getLink(XmlId::ButtonConjunction));
}
