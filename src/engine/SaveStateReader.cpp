/*
 * Copies a save's state member to a temporary file and loads that file with the save-game
 * password. A load over the running game takes two passes, first into a throwaway game object and
 * then into the real one, followed by an upgrade from the version just read. Fetching the name
 * takes a single root-only pass and leaves the running game alone.
 */
#include "engine/SaveStateReader.h"

#include "base/Log.h"
#include "engine/SaveArchive.h"
#include "engine/SaveFolder.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"

namespace {

// Deletes the copied member however the read ends.
class TCopiedMember {
public:
    TCopiedMember() : path_("", TFilePath::kTempNumbered) {}
    ~TCopiedMember() { path_.deleteTempFile(); }
    TCopiedMember(const TCopiedMember&) = delete;
    TCopiedMember& operator=(const TCopiedMember&) = delete;

    const TFilePath& path() const { return path_; }

private:
    TFilePath path_;
};

}  // namespace

bool TSaveStateReader::parse(const TSaveArchive& archive, TKorvantineAdventure& scratch, bool rootOnly,
                             int& version, const std::string& path) const {
    const std::string member = stateMemberName(number_);
    if (!archive.extract(member, TFilePath(path))) return false;
    if (scratch.loadSaveGame(path, &version, saveGamePassword(), rootOnly)) return true;
    logLine("TSaveStateReader::parse: " + member + " is damaged");
    return false;
}

bool TSaveStateReader::readInto(TKorvantineAdventure& game, const TSaveArchive& archive) const {
    // Declared first so that it is destroyed last: the file has to outlast both loads from path,
    // and every return deletes it.
    const TCopiedMember copy;
    const std::string path = copy.path().getFullName();
    int version = 0;
    {
        // The scratch game lives only for the check and is gone before the real load starts.
        TKorvantineAdventure scratch;
        if (!parse(archive, scratch, false, version, path)) return false;
    }
    if (!game.loadSaveGame(path, &version, saveGamePassword(), false)) {
        logLine("TSaveStateReader::readInto: " + stateMemberName(number_) + " cannot be read over the game");
        return false;
    }
    return game.upgradeSaveGame(version);
}

bool TSaveStateReader::readName(const TSaveArchive& archive, std::string& name) const {
    const TCopiedMember copy;
    const std::string path = copy.path().getFullName();
    int version = 0;
    TKorvantineAdventure scratch;
    if (!parse(archive, scratch, true, version, path)) return false;
    name = scratch.getRoot().getString(XmlId::SaveGameName);
    return true;
}
