#pragma once

#include <string>

#include "schema/upgrade/UpgradeRecords.h"
#include "store/DataRef.h"
#include "store/DataRefList.h"

class TDataDocument;
class TFilePath;
class TKorvantineAdventure;
class TPictureHeaderService;

// What the sub-steps of the upgrade to format version 23 share: the game, its picture header
// service, the default language once it exists, and the texts they all make.
class TUpgrade23Context {
public:
    TUpgrade23Context(TKorvantineAdventure& game, TPictureHeaderService& headers);

    TKorvantineAdventure& game() { return game_; }
    // Every record of the table in store order.
    TDataRefList records(int tableIndex);
    // Calls visit(TDataRef&) for every record of the table in store order, the records deleted
    // meanwhile left out.
    template <typename Visit>
    void forEachRecord(int tableIndex, Visit visit) {
        TUpgradeRecords::forEach(document(), tableIndex, visit);
    }
    TPictureHeaderService& headers() { return headers_; }
    TDataRef root() const;
    const TDataRef& defaultLanguage() const { return defaultLanguage_; }
    void setDefaultLanguage(const TDataRef& language) { defaultLanguage_ = language; }
    // The ButtonCursor of the root's StandardCommand.
    TDataRef standardCursor() const;

    // A referring link from parent's field to target; a record that a single link owned
    // before is deleted.
    void linkReplacing(TDataRef& parent, int fieldId, const TDataRef& target);
    // A new Text under owner's field with one TextLanguage of the default language; the
    // text and its language record both get name.
    TDataRef addNameText(TDataRef& owner, int fieldId, const std::string& string, const std::string& name);
    // A TextLanguage of the default language in the text's TextAll.
    TDataRef addTextLanguage(TDataRef& text, const std::string& string, const TFilePath& sound,
                             const std::string& name);

private:
    // The game as a document, for the templates here, which see no more than its declaration.
    TDataDocument& document();

    TKorvantineAdventure& game_;
    TPictureHeaderService& headers_;
    TDataRef defaultLanguage_;
};
