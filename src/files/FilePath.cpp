#include "files/FilePath.h"

#include <algorithm>

#include "base/EqualsIgnoringCase.h"
#include "files/Directories.h"
#include "files/DiskName.h"

namespace {

struct TSplitPath {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
};

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool startsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// As the C runtime's path splitter: drive = the first two characters when the second is
// ':', directory = up to and including the last separator, extension = from the last '.'
// of the rest on.
TSplitPath splitPath(const std::string& text) {
    TSplitPath parts;
    size_t start = 0;
    if (text.size() >= 2 && text[1] == ':') {
        parts.drive = text.substr(0, 2);
        start = 2;
    }
    size_t nameStart = start;
    for (size_t i = start; i < text.size(); ++i) {
        if (isSeparator(text[i])) nameStart = i + 1;
    }
    parts.directory = text.substr(start, nameStart - start);
    const std::string rest = text.substr(nameStart);
    const size_t dot = rest.rfind('.');
    parts.name = dot == std::string::npos ? rest : rest.substr(0, dot);
    parts.extension = dot == std::string::npos ? "" : rest.substr(dot);
    return parts;
}

// Removes the last level of a directory that ends in a separator.
void popLevel(std::string& directory) {
    directory.pop_back();
    while (!directory.empty() && !isSeparator(directory.back())) directory.pop_back();
}

// Whether directory has a level to climb. The root of a path without a drive stays: taking
// it away would leave a name relative to the current directory.
bool hasLevelAbove(const std::string& drive, const std::string& directory) {
    return !directory.empty() && !(drive.empty() && directory == "/");
}

}  // namespace

TFilePath::TFilePath(const std::string& text, int mode) {
    if (mode == kTempNumbered) {
        *this = makeNumberedTempPath(1);
        return;
    }
    if (mode != kTempNamed) {
        setPath(text);
        return;
    }
    setPath(getTempDirectory());
    setNameWithExtension(text);
    registerTempFile(getFullName());
}

void TFilePath::setPath(const std::string& text) {
    if (text.empty()) {
        clear();
        return;
    }
    const std::string copy = withForwardSlashes(text);
    TSplitPath parts = splitPath(copy);
    drive_ = parts.drive;
    directory_ = parts.directory;
    name_ = parts.name;
    extension_ = parts.extension;
    relativeDirectory_.clear();
    absolute_ = true;
    if (drive_.empty() && copy[0] != '/') {
        setAnchoredToBase();
        setRelativePath(text);
    }
}

// Takes drive and directory from the base directory without going through setPath, so that
// a base without a drive cannot make relative paths recurse.
void TFilePath::setAnchoredToBase() {
    const TSplitPath base = splitPath(withForwardSlashes(getBaseDirectory()));
    drive_ = base.drive;
    directory_ = base.directory;
    name_.clear();
    extension_.clear();
}

void TFilePath::setRelativePath(const std::string& text) {
    absolute_ = false;
    if ((text.size() > 2 && text[1] == ':') || (!text.empty() && isSeparator(text[0]))) {
        setPath(text);
        return;
    }
    TSplitPath parts = splitPath(text);
    relativeDirectory_ = parts.directory;
    name_ = parts.name;
    extension_ = parts.extension;
}

void TFilePath::setNameWithExtension(const std::string& text) {
    TSplitPath parts = splitPath(withForwardSlashes(text));
    name_ = parts.name;
    extension_ = parts.extension;
}

void TFilePath::makeAbsolute() {
    setPath(getFullName());
}

void TFilePath::makeRelativeTo(const std::string& base) {
    TFilePath basePath;
    basePath.setPath(base);
    makeRelativeTo(basePath);
}

// Letter case counts on the common stretch: folding it would name another file here.
void TFilePath::makeRelativeTo(const TFilePath& base) {
    makeAbsolute();
    TFilePath resolvedBase = base;
    resolvedBase.makeAbsolute();
    if (!absolute_ || directory_.empty() || !equalsIgnoringCase(drive_, resolvedBase.drive_)) return;
    const std::string& baseDirectory = resolvedBase.directory_;
    size_t lastSeparator = 0;
    for (size_t i = 0; i < directory_.size() && i < baseDirectory.size() && directory_[i] == baseDirectory[i];
         ++i) {
        if (isSeparator(directory_[i])) lastSeparator = i;
    }
    const size_t cut = lastSeparator + 1;
    const std::string rest = directory_.substr(std::min(cut, directory_.size()));
    const std::string baseRest = baseDirectory.substr(std::min(cut, baseDirectory.size()));
    std::string relative;
    for (char c : baseRest) {
        if (isSeparator(c)) relative += "../";
    }
    relativeDirectory_ = relative + rest;
    directory_ = baseDirectory;
    absolute_ = false;
}

void TFilePath::clear() {
    *this = TFilePath();
}

// Climbs one level for each leading "../" while there is a level left, and skips "./".
std::string TFilePath::getDirectory() const {
    if (absolute_ || relativeDirectory_.empty()) return drive_ + directory_;
    std::string directory = directory_;
    size_t at = 0;
    for (;;) {
        if (startsWith(relativeDirectory_, at, "./") || startsWith(relativeDirectory_, at, ".\\")) {
            at += 2;
        } else if (hasLevelAbove(drive_, directory) && (startsWith(relativeDirectory_, at, "../") ||
                                                        startsWith(relativeDirectory_, at, "..\\"))) {
            at += 3;
            popLevel(directory);
        } else {
            break;
        }
    }
    return drive_ + directory + relativeDirectory_.substr(at);
}

std::string TFilePath::getFullName() const {
    return getDirectory() + name_ + (name_.empty() ? std::string() : extension_);
}

std::string TFilePath::getRelativeName() const {
    if (name_.empty()) return std::string();
    if (absolute_) return drive_ + directory_ + name_ + extension_;
    return relativeDirectory_ + name_ + extension_;
}

bool TFilePath::equals(const TFilePath& other) const {
    return equalsIgnoringCase(getFullName(), other.getFullName());
}

int TFilePath::matchScore(const TFilePath& query) const {
    const std::string name = getNameWithExtension();
    if (name.empty() || name != query.getNameWithExtension()) return 0;
    const std::string member = getFullName();
    const std::string asked = query.getFullName();
    int score = static_cast<int>(name.size());
    long i = static_cast<long>(member.size()) - static_cast<long>(name.size()) - 1;
    long j = static_cast<long>(asked.size()) - static_cast<long>(name.size()) - 1;
    while (i >= 1 && j >= 1 && member[i] == asked[j]) {
        ++score;
        --i;
        --j;
    }
    return score;
}

void TFilePath::deleteTempFile() const {
    const std::string fullName = getFullName();
    if (unregisterTempFile(fullName)) deleteCreatedFile(fullName);
}

TFilePath filePathFromCommandLine(const std::string& commandLine) {
    if (commandLine.empty() || commandLine[0] != '"') return TFilePath(commandLine);
    const size_t end = commandLine.find('"', 1);
    return TFilePath(commandLine.substr(1, end == std::string::npos ? std::string::npos : end - 1));
}
