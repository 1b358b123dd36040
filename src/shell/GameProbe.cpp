/*
 * Loads a game file just far enough to report on it: probe chooses what to read and with which
 * key, loads it, and copies the name and counts out of the loaded game. Both failures return early
 * with their reason, and describe turns either outcome into one line.
 */
#include "shell/GameProbe.h"

#include "base/Log.h"
#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"

namespace {

constexpr const char* kArchiveExtension = ".kvn";
constexpr const char* kGameDataMember = "game.dat";

}  // namespace

std::string TGameReport::describe() const {
    // After a failure the name and counts still hold their defaults, so only the reason is shown.
    if (!loaded) return "game: does not load: " + failure;
    return "game: \"" + name + "\", format version " + std::to_string(version) + ", screens " +
           std::to_string(screens) + ", objects " + std::to_string(objects) + ", persons " +
           std::to_string(persons);
}

TGameReport TGameProbe::probe(const std::string& gameFile) {
    TGameReport report;
    setBaseDirectoryToCurrent();
    const TFilePath path(gameFile);
    std::string name = path.getFullName();
    std::string key;
    if (path.getExtension() == kArchiveExtension) {
        if (!mountComposedFile(path, gameArchivePassword())) {
            // What was wrong with the archive is logged by the mount, before this line.
            report.failure = "TGameProbe::probe: cannot mount the game archive " + name;
            logLine(report.failure);
            return report;
        }
        // From here name means the member inside the mounted archive; the message above still
        // needed the file's own name.
        name = kGameDataMember;
        key = dataMemberPassword();
    }
    TKorvantineAdventure game;
    const TLoadResult load = game.loadGame(name, key, pictureHeaders_);
    // Copied before the check, so a failed load also reports the version the loader gave.
    report.version = load.version;
    report.loaded = load.loaded;
    if (!load) {
        report.failure = load.failure;
        return report;
    }
    report.name = game.getRoot().getName();
    report.screens = game.getObjectCount(TableIndex::Screens);
    report.objects = game.getObjectCount(TableIndex::Objects);
    report.persons = game.getObjectCount(TableIndex::Persons);
    return report;
}
