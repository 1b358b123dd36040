/*
 * Wraps the game's record operations so that filling an owning link leaves no ownerless record
 * behind. createOwned and moveOwned both clear the field through deleteOwnedTarget before the game
 * creates or moves a record, and the two text helpers build on createOwned. The language link of a
 * new text comes from the default language held here, so setDefaultLanguage has to run before the
 * text helpers; until then that link is set to a null reference.
 */
#include "schema/Upgrade23Context.h"

#include "files/FilePath.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

TUpgrade23Context::TUpgrade23Context(TKorvantineAdventure& game, TPictureHeaderService& headers)
    : game_(game), headers_(headers) {}

TDataRef TUpgrade23Context::root() const {
    return game_.getRoot();
}

TDataRef TUpgrade23Context::standardCursor() const {
    return root().getLink(XmlId::StandardCommand).getLink(XmlId::ButtonCursor);
}

TDataRefList TUpgrade23Context::records(int tableIndex) {
    TDataRefList list;
    game_.getTableObjects(tableIndex, list, false);
    return list;
}

TDataRefList TUpgrade23Context::entries(const TDataRef& record, int fieldId) {
    TDataRefList list;
    if (!record.isNull()) record.getLinkList(fieldId, list);
    return list;
}

bool TUpgrade23Context::isRecordOf(const TDataRef& record, int tableIndex) {
    return !record.isNull() && record.getId().tableIndex == tableIndex;
}

// Deletes the target only if its parent and parent field show that this very link owns it; a
// record that the link merely refers to survives. keep spares the record that moveOwned is about
// to move, which may already sit in this field.
void TUpgrade23Context::deleteOwnedTarget(TDataRef& parent, int fieldId, const TDataRef& keep) {
    TDataRef owned = parent.getLink(fieldId);
    if (owned.isNull() || owned == keep) return;
    if (owned.getParent() == parent && owned.getParentField() == fieldId) owned.deleteObject();
}

TDataRef TUpgrade23Context::createOwned(TDataRef& parent, int tableIndex, int fieldId) {
    if (parent.isNull()) return TDataRef();
    deleteOwnedTarget(parent, fieldId, TDataRef());
    return game_.createObject(tableIndex, parent, fieldId);
}

TDataRef TUpgrade23Context::moveOwned(const TDataRef& source, TDataRef& parent, int fieldId) {
    if (source.isNull() || parent.isNull()) return TDataRef();
    deleteOwnedTarget(parent, fieldId, source);
    return game_.moveObject(source, parent, fieldId, true);
}

TDataRef TUpgrade23Context::addNameText(TDataRef& owner, int fieldId, const std::string& string,
                                        const std::string& name) {
    // The text must exist before its language record, which is created under it. The empty path
    // gives the language record no sound.
    TDataRef text = createOwned(owner, TableIndex::Texts, fieldId);
    text.setName(name);
    addTextLanguage(text, string, TFilePath(), name);
    return text;
}

TDataRef TUpgrade23Context::addTextLanguage(TDataRef& text, const std::string& string, const TFilePath& sound,
                                            const std::string& name) {
    TDataRef language = createOwned(text, TableIndex::TextLanguages, XmlId::TextAll);
    language.setLink(XmlId::TextLanguageLanguage, defaultLanguage_);
    language.setString(XmlId::TextLanguageText, string);
    language.setPath(XmlId::TextLanguageSound, sound);
    language.setName(name);
    return language;
}
