#pragma once

#include <string>

#include "store/DataRef.h"
#include "store/DataRefList.h"

class TFilePath;
class TKorvantineAdventure;
class TPictureHeaderService;

// What the sub-steps of the upgrade to format version 23 share: the game, its picture header
// service, the default language once it exists, and the record operations they all use.
class TUpgrade23Context {
public:
    TUpgrade23Context(TKorvantineAdventure& game, TPictureHeaderService& headers);

    TKorvantineAdventure& game() { return game_; }
    TPictureHeaderService& headers() { return headers_; }
    TDataRef root() const;
    const TDataRef& defaultLanguage() const { return defaultLanguage_; }
    void setDefaultLanguage(const TDataRef& language) { defaultLanguage_ = language; }
    // The ButtonCursor of the root's StandardCommand.
    TDataRef standardCursor() const;

    // Every record of the table in store order.
    TDataRefList records(int tableIndex);
    // The entries of a link-list field in ascending order number.
    static TDataRefList entries(const TDataRef& record, int fieldId);
    // Whether record is a record of that table (false for a null reference).
    static bool isRecordOf(const TDataRef& record, int tableIndex);

    // A new record of tableIndex under parent's link field, its new-record hook run. For a
    // single link the record that the link owned before is deleted, so that it does not stay
    // behind without owner.
    TDataRef createOwned(TDataRef& parent, int tableIndex, int fieldId);
    // Moves source under parent's field in a copy run of its own, deleting the record that a
    // single link owned before. The moved record; null when the move is refused.
    TDataRef moveOwned(const TDataRef& source, TDataRef& parent, int fieldId);
    // A new Text under owner's field with one TextLanguage of the default language; the
    // text and its language record both get name.
    TDataRef addNameText(TDataRef& owner, int fieldId, const std::string& string, const std::string& name);
    // A TextLanguage of the default language in the text's TextAll.
    TDataRef addTextLanguage(TDataRef& text, const std::string& string, const TFilePath& sound,
                             const std::string& name);

private:
    static void deleteOwnedTarget(TDataRef& parent, int fieldId, const TDataRef& keep);

    TKorvantineAdventure& game_;
    TPictureHeaderService& headers_;
    TDataRef defaultLanguage_;
};
