/*
 * Uses the game data as the carrier between the running game and a save file. Saving fills it
 * through the hooks, writes it to a temporary file and hands that file to the slot; loading reads
 * the archive into it and lets the hooks restore from it.
 */
#include "engine/GameSaves.h"

#include "base/Log.h"
#include "engine/MSavegameArea.h"
#include "engine/SaveArchive.h"
#include "engine/SaveFolder.h"
#include "engine/SaveStateHooks.h"
#include "engine/SaveStateReader.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "store/XmlFile.h"

bool TGameSaves::save(TSaveSlot& slot) {
    state_.storeState();
    TXmlFile::setModes(TXmlNotation::Names, TObjectNames::Write);
    const TFilePath member(stateMemberName(slot.getNumber()), TFilePath::kTempNamed);
    const bool written = data_.saveSaveGame(member.getFullName(), saveGamePassword());
    // Done before the result is looked at, so that a failed write leaves no save state in the data
    // either.
    data_.clearSaveState();
    if (!written) {
        member.deleteTempFile();
        logLine("TGameSaves::save: the state of save " + std::to_string(slot.getNumber()) + " cannot be written");
        return false;
    }
    return slot.SaveGame(member);
}

bool TGameSaves::load(TSaveSlot& slot) {
    TSaveArchive archive;
    const std::string fileName = slot.getSavePath();
    if (!archive.open(fileName)) {
        logLine("TGameSaves::load: " + fileName + " cannot be opened");
        return false;
    }
    const bool read = TSaveStateReader(slot.getNumber()).readInto(data_, archive);
    // The running game is touched only after a complete read. Whatever a failed read left in the
    // data is dropped by the next call.
    if (read) state_.restoreState();
    data_.clearSaveState();
    if (!read) logLine("TGameSaves::load: " + fileName + " was not loaded; the game goes on");
    return read;
}

bool TGameSaves::saveBookmark(int number) {
    TMSavegameArea bookmark(true, number, 0, 0, nullptr);
    return save(bookmark);
}

bool TGameSaves::loadBookmark(int number) {
    TMSavegameArea bookmark(true, number, 0, 0, nullptr);
    return load(bookmark);
}
