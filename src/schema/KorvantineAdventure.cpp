#include "schema/KorvantineAdventure.h"

#include <cstdint>
#include <utility>

#include "base/Log.h"
#include "schema/PictureHeaderService.h"
#include "schema/Random.h"
#include "schema/TableIndex.h"
#include "schema/TextReplace.h"
#include "schema/XmlIds.h"
#include "schema/XmlNames.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "schema/upgrade/GameUpgrade.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"

namespace {

// The message key of the refusal to delete the game's last language.
constexpr const char* kLastLanguageMessage = "MFORBLAN";
// A value number that the save file did not carry (save files written before it did).
constexpr int kNoSavedNumber = -1;
// The speech texts' line ends travel through the XML stream as this tag.
constexpr const char* kLineBreakTag = "<br>";

// Calls visit with every record of the table, in store order.
template <typename Visit>
void forEachRecord(TDataDocument& document, int tableIndex, Visit visit) {
    TDataRefList records;
    document.getTableObjects(tableIndex, records, false);
    for (records.rewind(); !records.atEnd(); records.next()) {
        TDataRef record = records.current();
        visit(record);
    }
}

}  // namespace

TKorvantineAdventure::TKorvantineAdventure() : TDataDocument(gameRootDef(), kCurrentVersion) {
    createXmlNames();
    for (const TGameTable& table : gameTables()) {
        const TTableDef& definition = table.definition();
        addTable(table.nameId, definition.getTableIndex(), definition);
    }
    newGame();
}

bool TKorvantineAdventure::newGame() {
    reset();
    TDataRef root = getRoot();
    gameRootDef().callNewRecordCallback(root);
    return true;
}

TLoadResult TKorvantineAdventure::loadGame(const std::string& path, const std::string& key,
                                           TPictureHeaderService& headers) {
    TLoadResult result = getStore().load(path, key, TFileRole::Game, TReadExtent::Whole);
    if (!result) {
        logLine("TKorvantineAdventure::loadGame: cannot read the game file " + path);
        return result;
    }
    if (!upgrade(result.version, headers)) {
        result.loaded = false;
        result.failure = kNoFirstPersonLine;
    }
    return result;
}

bool TKorvantineAdventure::loadSaveGame(const std::string& path, int* versionOut, const std::string& key,
                                        bool rootOnly) {
    int version = -1;
    if (!TDataDocument::loadSaveGame(path, version, key, rootOnly)) {
        logLine("TKorvantineAdventure::loadSaveGame: cannot read the save file " + path);
        return false;
    }
    if (versionOut != nullptr) *versionOut = version;
    upgradeSaveGame(version);
    if (!rootOnly) {
        restoreSaveTexts();
        restoreValueNumbers();
    }
    return true;
}

bool TKorvantineAdventure::saveSaveGame(const std::string& path, const std::string& key) {
    storeValueNumbers();
    const bool saved = TDataDocument::saveSaveGame(path, key);
    forEachRecord(*this, TableIndex::Values,
                  [](TDataRef& value) { value.setInt(XmlId::ValueCurrent, kNoSavedNumber); });
    return saved;
}

bool TKorvantineAdventure::upgradeSaveGame(int version) {
    if (version >= kCurrentVersion) return true;
    forEachRecord(*this, TableIndex::AnimationsSave, [](TDataRef& saved) {
        const TDataRef animation = saved.getLink(kSavedObjectId);
        saved.setBool(XmlId::PlayOppositeDirection, animation.getBool(XmlId::AnimationOppositeDirection));
        saved.setInt(XmlId::FrameCount, 0);
    });
    return true;
}

bool TKorvantineAdventure::upgrade(int version, TPictureHeaderService& headers) {
    return TGameUpgrade(*this, headers).run(version);
}

bool TKorvantineAdventure::vetoLanguageDelete(TDataRef& language, std::string& message) {
    if (language.getParent().getCount(XmlId::GameLanguages) > 1) return false;
    message = kLastLanguageMessage;
    return true;
}

void TKorvantineAdventure::setRandomValueInt(TDataRef& value, int min, int max) {
    if (max < min) std::swap(min, max);
    // In 64 bits: the full int range has 2^32 values.
    const int64_t range = static_cast<int64_t>(max) - min + 1;
    value.setInt(XmlId::ValueInt, static_cast<int>(min + currentRandom().next() % range));
}

// The writer stores a line feed as "<br>", which the reader keeps; the texts had every "<br>"
// turned into a line feed when the game was loaded, so any found here was a line feed.
void TKorvantineAdventure::restoreSaveTexts() {
    forEachRecord(*this, TableIndex::TextsSave, [](TDataRef& text) {
        for (const int field : {XmlId::TextRemainingText, XmlId::TextCurrentText})
            text.setString(field, replaceAll(text.getString(field), kLineBreakTag, "\n"));
    });
}

void TKorvantineAdventure::restoreValueNumbers() {
    forEachRecord(*this, TableIndex::Values, [](TDataRef& value) {
        const int saved = value.getInt(XmlId::ValueCurrent);
        if (saved != kNoSavedNumber) value.setInt(XmlId::ValueInt, saved);
        value.setInt(XmlId::ValueCurrent, kNoSavedNumber);
    });
}

void TKorvantineAdventure::storeValueNumbers() {
    forEachRecord(*this, TableIndex::Values,
                  [](TDataRef& value) { value.setInt(XmlId::ValueCurrent, value.getInt(XmlId::ValueInt)); });
}
