/*
 * Finds the entry of a Text record that belongs to one language and reads its string and sound
 * from it. Both readers go through findLanguageText, so they agree on which entry counts.
 */
#include "engine/LanguageText.h"

#include "files/FilePath.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

constexpr int kSortByName = 0;

}  // namespace

TDataRef findLanguageText(const TDataRef& text, const TObjectId& language) {
    TDataRefList strings;
    if (text.isNull()) return TDataRef();
    text.getLinks(XmlId::TextAll, kSortByName, strings);
    for (strings.rewind(); !strings.atEnd(); strings.next()) {
        const TDataRef entry = strings.current();
        const TDataRef owner = entry.getLink(XmlId::TextLanguageLanguage);
        // An entry without a language is passed over before its id is asked for. If several
        // entries match, the first in sorted order wins.
        if (!owner.isNull() && owner.getId() == language) return entry;
    }
    return TDataRef();
}

std::string getLanguageText(const TDataRef& text, const TObjectId& language) {
    const TDataRef entry = findLanguageText(text, language);
    return entry.isNull() ? std::string() : entry.getString(XmlId::TextLanguageText);
}

void getLanguageTextAndSound(const TDataRef& text, const TObjectId& language, std::string& string,
                             std::string& sound) {
    // Cleared first, so that the early return leaves nothing of the caller's earlier values.
    string.clear();
    sound.clear();
    const TDataRef entry = findLanguageText(text, language);
    if (entry.isNull()) return;
    string = entry.getString(XmlId::TextLanguageText);
    const TFilePath path = entry.getPath(XmlId::TextLanguageSound);
    if (!path.isEmpty()) sound = path.getFullName();
}
