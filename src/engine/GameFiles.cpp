/*
 * Finds the game file to open, decides whether its data is packed, and reads the window size and
 * loading description that precede the game. The two data members are named without the file that
 * holds them, so resolveGameFile has to mount that file before they are read. The packed test is
 * shared with gameDataSource, which picks the name and key to load with.
 */
#include "engine/GameFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/EqualsIgnoringCase.h"
#include "base/Log.h"
#include "engine/LoadingDescription.h"
#include "engine/WindowState.h"
#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/File.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"

namespace {

constexpr const char* kArchiveExtension = ".kvn";
constexpr const char* kProjectExtension = ".kvd";
constexpr const char* kProgramExtension = ".exe";
constexpr const char* kLoadDataMember = "load.dat";
constexpr const char* kGameDataMember = "game.dat";

// The first file of the base directory with the extension (letter case ignored), by name.
std::string firstWithExtension(const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(getBaseDirectory(), error)) {
        const std::string name = entry.path().filename().string();
        // The longer size keeps substr in range and leaves out a file named just like the
        // extension.
        if (name.size() > extension.size() && entry.is_regular_file(error) &&
            equalsIgnoringCase(name.substr(name.size() - extension.size()), extension)) {
            names.push_back(name);
        }
    }
    if (names.empty()) return "";
    // Directory order is unspecified, so the smallest name is taken to get the same file each
    // time.
    return *std::min_element(names.begin(), names.end());
}

// A program file that carries a game plays like an archive, whatever it is called.
bool isProgramWithGame(const TFilePath& path) {
    const std::string extension = path.getExtension();
    return extension != kProjectExtension && extension != kArchiveExtension &&
           isComposedFile(path, gameArchivePassword());
}

}  // namespace

TFilePath resolveGameFile(const std::string& name) {
    TFilePath path(name);
    if (!fileExists(path, true)) {
        // A project file is preferred to an archive when the named file does not exist.
        std::string found = firstWithExtension(kProjectExtension);
        if (found.empty()) found = firstWithExtension(kArchiveExtension);
        if (!found.empty()) {
            logLine("resolveGameFile: " + name + " not found, opening " + found);
            path = TFilePath(found);
        }
    }
    // Tested again because the search may have found nothing; the empty path tells the caller so.
    if (!fileExists(path, true)) return TFilePath();
    if (path.getExtension() == kArchiveExtension || isProgramWithGame(path))
        mountComposedFile(path, gameArchivePassword());
    return path;
}

bool isPackedGame(const TFilePath& path, bool insideProgram) {
    // An .exe counts as packed by its extension alone; other names are looked into last.
    return insideProgram || path.getExtension() == kArchiveExtension || path.getExtension() == kProgramExtension ||
           isProgramWithGame(path);
}

bool readLoadData(TWindowState& window, TLoadingDescription& description) {
    TKorvantineAdventure loadData;
    if (!loadData.loadGame(kLoadDataMember, dataMemberPassword())) return false;
    const TDataRef root = loadData.getRoot();
    // Loaded data without a root still counts as success, but window and description keep their
    // previous values.
    if (root.isNull()) return true;
    const TPoint resolution = root.getPoint(XmlId::WindowResolution);
    window.width = resolution.x;
    window.height = resolution.y;
    readLoadingDescription(description, root.getLink(XmlId::GameLoading));
    return true;
}

void gameDataSource(const TFilePath& path, bool insideProgram, std::string& name, std::string& key) {
    name = path.getFullName();
    // An unpacked project keeps its full name and an empty key, so a key left in the caller's
    // string must go.
    key.clear();
    if (isPackedGame(path, insideProgram)) {
        name = kGameDataMember;
        key = dataMemberPassword();
    }
}
