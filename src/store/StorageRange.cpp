/*
 * Answers whether a definition applies to a file, by kind first and then by version.
 */
#include "store/StorageRange.h"

#include "files/File.h"

bool TStorageRange::isKindFor(bool saveGame) const {
    if (saveGame) {
        return kind == TFileKind::Save || kind == TFileKind::Both;
    }
    return kind == TFileKind::Game || kind == TFileKind::Both;
}

bool TStorageRange::isStoredIn(const TFile& file) const {
    const bool saveGame = file.IsSaveGame();
    // A Game definition stops here for a save file, so its save range is never consulted.
    if (!isKindFor(saveGame)) {
        return false;
    }
    return saveGame ? file.IsVersion(saveFrom, saveUntil) : file.IsVersion(gameFrom, gameUntil);
}
