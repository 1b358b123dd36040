/*
 * Small helpers that create the demo's text, action and sprite records and fill their fields. An
 * action is built by calling addAction and then adding parts to it, one after the other.
 * addFilePart builds on addPart, while addSay makes its part itself because it needs the text that
 * addPart removes.
 */
#include "tools/DemoRecords.h"

#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataDocument.h"

namespace {

constexpr int16_t kFullScale = 100;  // percent
// Ends the point list of an area; it is a marker and not a corner.
constexpr TPoint kAreaEnd{-10000, -10000};

}  // namespace

TFilePath demoPath(const std::string& directory, const std::string& relative) {
    return TFilePath(directory + "/" + relative);
}

TSpriteDef demoSprite(const std::string& directory, TDemoPictureId id, TPoint position) {
    const TDemoPictureInfo& info = demoPictureInfo(id);
    TSpriteDef sprite;
    sprite.setPath(demoPath(directory, info.path));
    // The last pixel is included, so a picture 1280 wide gets right edge 1279.
    sprite.setRect(TRect{0, 0, info.size.x - 1, info.size.y - 1});
    sprite.setPosition(position, kFullScale);
    return sprite;
}

std::vector<TPoint> demoBox(const TRect& rect) {
    // The corners go around the rect in order, so that the sides do not cross, and the end marker
    // comes fifth.
    return {{rect.left, rect.top},
            {rect.right, rect.top},
            {rect.right, rect.bottom},
            {rect.left, rect.bottom},
            kAreaEnd};
}

void setWords(const TDataRef& text, const std::string& words, const TFilePath& sound) {
    TDataRef entry = createOwnedRecord(text, TableIndex::TextLanguages, XmlId::TextAll);
    entry.setString(XmlId::TextLanguageText, words);
    if (!sound.isEmpty()) entry.setPath(XmlId::TextLanguageSound, sound);
    // The language is looked up from the text's own document, so its root must already have the
    // standard language linked.
    entry.setLink(XmlId::TextLanguageLanguage,
                  text.getDocument()->getRoot().getLink(XmlId::GameStandardLanguage));
}

TDataRef addAction(const TDataRef& owner, int fieldId, int executionType) {
    TDataRef action = createOwnedRecord(owner, TableIndex::Actions, fieldId);
    action.setInt(XmlId::ActionExecutionType, executionType);
    return action;
}

TDataRef addPart(const TDataRef& action, int command, const TDataRef& target) {
    TDataRef part = createOwnedRecord(action, TableIndex::ActionParts, XmlId::ActionActionParts);
    part.setInt(XmlId::ActionPartCommand, command);
    // Has to happen before setLink: afterwards the link would lead to the target, and the target
    // would be deleted instead. Without a target the link stays empty.
    part.getLink(XmlId::ActionPartLink).deleteObject();
    if (!target.isNull()) part.setLink(XmlId::ActionPartLink, target);
    return part;
}

void addSay(const TDataRef& action, const std::string& words, const TFilePath& sound) {
    TDataRef part = createOwnedRecord(action, TableIndex::ActionParts, XmlId::ActionActionParts);
    part.setInt(XmlId::ActionPartCommand, DemoCommand::ShowText);
    // Writes into the text that came with the new part.
    setWords(part.getLink(XmlId::ActionPartLink), words, sound);
}

void addFilePart(const TDataRef& action, int command, const TFilePath& path, int first, int second) {
    // Passes no target, so the part's record link stays empty and only the path and the two
    // numbers are set.
    TDataRef part = addPart(action, command);
    part.setPath(XmlId::ActionPartPath, path);
    part.setInt(XmlId::ActionPartInt, first);
    part.setInt(XmlId::ActionPartAltInt, second);
}
