/*
 * Holds the base directory, the temporary directory and a list of temporary file names in one
 * process-wide state. Directories are stored as text and matched to the disk only when used,
 * through findOnDisk and diskNameForCreating. A name handed out by makeNumberedTempPath stays
 * listed until it is unregistered, deleteTempFiles deletes its file, or the state is reset.
 */
#include "files/Directories.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include "base/IntToString.h"
#include "base/Log.h"
#include "files/DiskName.h"
#include "files/File.h"

namespace {

constexpr const char* kInitialDirectory = "c:/";
constexpr mode_t kTempDirectoryMode = 0700;
constexpr mode_t kDirectoryMode = 0777;  // less the process's umask

struct TDirectoryState {
    std::string base = kInitialDirectory;
    std::string temp = kInitialDirectory;
    std::vector<std::string> tempFiles;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
TDirectoryState& state() {
    static TDirectoryState directories;
    return directories;
}

bool endsInSeparator(const std::string& text) {
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

std::string withTrailingSeparator(const std::string& text) {
    return endsInSeparator(text) ? text : text + "/";
}

// errno of a failed creation, 0 on success.
int createDirectory(const std::string& directory, mode_t mode) {
    const std::string onDisk = diskNameForCreating(directory);
    // An empty name, or one with a zero byte, never reaches mkdir.
    if (onDisk.empty()) return ENOENT;
    return ::mkdir(onDisk.c_str(), mode) == 0 ? 0 : errno;
}

}  // namespace

void setBaseDirectory(const std::string& directory) {
    state().base = directory;
}

std::string getBaseDirectory() {
    return state().base;
}

void setBaseDirectoryToCurrent() {
    std::error_code error;
    // With the error argument a failure does not throw, and the old base is kept.
    const std::string current = std::filesystem::current_path(error).string();
    if (error) {
        logLine("setBaseDirectoryToCurrent: the current directory cannot be read");
        return;
    }
    state().base = withTrailingSeparator(current);
}

void setTempDirectory(const std::string& directory) {
    state().temp = withTrailingSeparator(directory);
    const int error = createDirectory(state().temp, kTempDirectoryMode);
    // The new directory stays set even when it could not be created.
    if (error != 0 && error != EEXIST) {
        logLine("Path " + state().temp +
                " for temporary files could not be created. Use command line parameter or ini file to "
                "specify a path!");
    }
}

std::string getTempDirectory() {
    return state().temp;
}

bool makeDirectory(const std::string& directory) {
    return createDirectory(directory, kDirectoryMode) == 0;
}

bool isInTempDirectory(const TFilePath& path) {
    TFilePath directory;
    directory.setPath(state().temp);
    const std::string temp = findOnDisk(directory.getDirectory());
    // Without the check for empty, two directories that are both missing would compare equal.
    return !temp.empty() && findOnDisk(path.getDirectory()) == temp;
}

void registerTempFile(const std::string& fullName) {
    state().tempFiles.push_back(fullName);
}

bool unregisterTempFile(const std::string& fullName) {
    std::vector<std::string>& files = state().tempFiles;
    const auto found = std::find(files.begin(), files.end(), fullName);
    if (found == files.end()) return false;
    files.erase(found);
    return true;
}

void deleteTempFiles() {
    for (const std::string& fullName : state().tempFiles) deleteCreatedFile(fullName);
    state().tempFiles.clear();
}

TFilePath makeNumberedTempPath(int first) {
    TFilePath path;
    path.setPath(state().temp);
    path.setExtension(".kvp");
    // Numbers start at 1 at the lowest: with first 0 and 1.kvp and 2.kvp on disk, the result is
    // 3.kvp.
    for (int n = std::max(first, 1);; ++n) {
        path.setName(intToString(n));
        // Stopping at INT_MAX keeps ++n from overflowing; that last name is taken even if it
        // exists.
        if (findOnDisk(path.getFullName()).empty() || n == INT_MAX) break;
    }
    registerTempFile(path.getFullName());
    return path;
}

void resetDirectories() {
    // Listed files are forgotten here, not deleted.
    state() = TDirectoryState();
}
