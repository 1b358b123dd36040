/*
 * Gives the sub-steps of the version 23 upgrade shared access to the game and one way to make
 * texts and replace links. Texts are built in two layers, a Text record and a TextLanguage record
 * below it that holds the string. The language record links to the stored default language, so
 * setDefaultLanguage has to be called before texts are added.
 */
#include "schema/upgrade/Upgrade23Context.h"

#include "files/FilePath.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/UpgradeRecords.h"

TUpgrade23Context::TUpgrade23Context(TKorvantineAdventure& game, TPictureHeaderService& headers)
    : game_(game), headers_(headers) {}

TDataDocument& TUpgrade23Context::document() {
    return game_;
}

TDataRef TUpgrade23Context::root() const {
    return game_.getRoot();
}

TDataRef TUpgrade23Context::standardCursor() const {
    // Reads the cursor through the StandardCommand button, which
    // TUpgradeEarlySteps::standardCommandButton creates for files below version 20.
    return root().getLink(XmlId::StandardCommand).getLink(XmlId::ButtonCursor);
}

TDataRefList TUpgrade23Context::records(int tableIndex) {
    return TUpgradeRecords::records(game_, tableIndex);
}

void TUpgrade23Context::linkReplacing(TDataRef& parent, int fieldId, const TDataRef& target) {
    TDataRef replaced = parent.getLink(fieldId);
    // The comparison with target matters: relinking a field to the record it already owns would
    // otherwise delete that record just before linking to it.
    if (replaced != target && TUpgradeRecords::isOwnedBy(replaced, parent, fieldId)) replaced.deleteObject();
    parent.setLink(fieldId, target);
}

TDataRef TUpgrade23Context::addNameText(TDataRef& owner, int fieldId, const std::string& string,
                                        const std::string& name) {
    TDataRef text = TUpgradeRecords::createOwned(owner, TableIndex::Texts, fieldId);
    text.setName(name);
    addTextLanguage(text, string, TFilePath(), name);
    return text;
}

TDataRef TUpgrade23Context::addTextLanguage(TDataRef& text, const std::string& string, const TFilePath& sound,
                                            const std::string& name) {
    TDataRef language = TUpgradeRecords::createOwned(text, TableIndex::TextLanguages, XmlId::TextAll);
    language.setLink(XmlId::TextLanguageLanguage, defaultLanguage_);
    language.setString(XmlId::TextLanguageText, string);
    language.setPath(XmlId::TextLanguageSound, sound);
    language.setName(name);
    return language;
}
