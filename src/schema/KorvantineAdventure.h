#pragma once

#include <string>

#include "schema/PictureHeaderService.h"
#include "store/DataDocument.h"
#include "store/LoadResult.h"

// The game data store: a document whose store holds the root record Game and the 27 tables
// of the game schema, at the current format version. It builds new games, loads game files
// of versions 1 to 42 and save files, and writes save files.
class TKorvantineAdventure : public TDataDocument {
public:
    static constexpr int kCurrentVersion = 42;
    static constexpr int kOldestVersion = kOldestFileVersion;

    // Registers the game vocabulary, adds the tables in store order and builds a new game.
    // Seeds the process-wide random generator (see TRandom) for the new game's id.
    TKorvantineAdventure();

    // Empties the store and gives the root the new-game defaults. Always true.
    bool newGame();
    // Reads a game file once and brings it to the current version, reading old pictures'
    // headers through headers. Answers the version the file declared and, when the read fails
    // (the version missing or outside 1..42 included) or the upgrade does, the logged reason.
    TLoadResult loadGame(const std::string& path, const std::string& key,
                         TPictureHeaderService& headers = noPictureHeaders());
    // Reads a save file over the running game's records (only the root with rootOnly) and
    // hands out its version when versionOut is given. False only when the read fails.
    bool loadSaveGame(const std::string& path, int* versionOut, const std::string& key, bool rootOnly);
    // Writes the running game's save state. The numbers of the values, which only game files
    // store, travel in their save-only field ValueCurrent (so save through this class, not
    // through TDataDocument::saveSaveGame, which it hides).
    bool saveSaveGame(const std::string& path, const std::string& key);
    // Fills what save files below version 42 lack. Always true.
    bool upgradeSaveGame(int version);
    // Brings the records read from a game file of that version to the current version.
    bool upgrade(int version, TPictureHeaderService& headers = noPictureHeaders());

    // The delete veto of the Languages table: refuses ("MFORBLAN") to delete the last language.
    static bool vetoLanguageDelete(TDataRef& language, std::string& message);
    // Rolls the Value record's ValueInt from min to max, both included (bounds in any order).
    static void setRandomValueInt(TDataRef& value, int min, int max);

private:
    void restoreSaveTexts();
    void restoreValueNumbers();
    void storeValueNumbers();
};
