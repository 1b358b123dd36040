#include "shell/StartDirectories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/Log.h"
#include "files/Directories.h"
#include "files/DiskName.h"

namespace {

constexpr const char* kDefaultTempName = "tmp";
constexpr const char* kPrivatePattern = "player-XXXXXX";

// The directory on disk as named, without its trailing separators ("" when it is missing).
std::string directoryOnDisk(std::string directory) {
    while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
        directory.pop_back();
    return findOnDisk(directory);
}

// A link may be turned to another place at any time, and a directory that others may write
// to lets them plant names this run is about to create.
bool isShared(const std::string& directory) {
    struct stat status;
    if (::lstat(directory.c_str(), &status) != 0) return false;
    return S_ISLNK(status.st_mode) || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// A new directory of mode 0700 inside directory; "" when it cannot be made.
std::string makePrivateDirectory(const std::string& directory) {
    const std::string pattern = directory + "/" + kPrivatePattern;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        logLine("TStartDirectories: no private directory can be made in " + directory);
        return "";
    }
    return name.data();
}

}  // namespace

TStartDirectories::TStartDirectories() {
    setBaseDirectoryToCurrent();
}

TStartDirectories::~TStartDirectories() {
    deleteTempFiles();
    if (privateDirectory_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(privateDirectory_, error);
}

void TStartDirectories::useSettings(const TStartSettings& settings) {
    const std::string named =
        settings.tempPath.empty() ? getBaseDirectory() + kDefaultTempName : settings.tempPath;
    setTempDirectory(named);
    const std::string onDisk = directoryOnDisk(getTempDirectory());
    if (onDisk.empty() || !isShared(onDisk)) return;
    privateDirectory_ = makePrivateDirectory(onDisk);
    if (!privateDirectory_.empty()) setTempDirectory(privateDirectory_);
}
