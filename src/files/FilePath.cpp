/*
 * Splits file names into drive, directory, name and extension, and joins them again on request.
 * Text comes in through setPath, which hands relative text on to setRelativePath after anchoring
 * it to the base directory; the relative directory is kept unresolved beside that anchor.
 * appendDirectory merges the two each time a directory or full name is asked for, so makeAbsolute
 * is just setPath on the full name, and makeRelativeTo must choose an anchor and relative
 * directory that merge back to the same name. Temporary files are registered and looked up by that
 * full name.
 */
#include "files/FilePath.h"

#include <algorithm>
#include <string_view>

#include "base/EqualsIgnoringCase.h"
#include "files/Directories.h"
#include "files/DiskName.h"

namespace {

// Views into the text that was split.
struct TSplitPath {
    std::string_view drive;
    std::string_view directory;
    std::string_view name;
    std::string_view extension;
};

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// The offset may equal the text's length, which simply gives false; compare throws only beyond
// that.
bool startsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// As the C runtime's path splitter: drive = the first two characters when the second is
// ':', directory = up to and including the last separator, extension = from the last '.'
// of the rest on.
TSplitPath splitPath(std::string_view text) {
    // For example "c:/a/b.tar.gz" gives drive "c:", directory "/a/", name "b.tar" and extension
    // ".gz".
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
    const std::string_view rest = text.substr(nameStart);
    const size_t dot = rest.rfind('.');
    // Without a dot, dot is npos and substr takes the whole rest as the name.
    parts.name = rest.substr(0, dot);
    parts.extension = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
    return parts;
}

// Removes the last level of a directory that ends in a separator.
void popLevel(std::string& directory) {
    // The closing separator goes first, or the loop would stop on it at once: "/a/b/" becomes
    // "/a/".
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
    // Supplies drive and directory; any name split off here is overwritten by the next call.
    setPath(getTempDirectory());
    setNameWithExtension(text);
    // Registered last, because deleteTempFile finds the entry by the complete name.
    registerTempFile(getFullName());
}

void TFilePath::setPath(const std::string& text) {
    if (text.empty()) {
        clear();
        return;
    }
    // The parts are split as views into text, which may be one of the parts they replace.
    if (isPart(text)) {
        // The temporary copy has an address of its own, so the nested call passes the isPart test
        // and the recursion ends there.
        setPath(std::string(text));
        return;
    }
    // Copied only when there is a backslash to turn.
    std::string slashed;
    // The view points into text or slashed, so slashed is declared outside the branch to outlive
    // the split parts.
    std::string_view copy = text;
    if (text.find('\\') != std::string::npos) {
        slashed = withForwardSlashes(text);
        copy = slashed;
    }
    const TSplitPath parts = splitPath(copy);
    drive_.assign(parts.drive);
    directory_.assign(parts.directory);
    name_.assign(parts.name);
    extension_.assign(parts.extension);
    relativeDirectory_.clear();
    absolute_ = true;
    // copy[0] exists because empty text has already returned. The original text is passed on, so
    // the relative directory keeps its backslashes; having neither drive nor leading separator, it
    // cannot be sent back to setPath.
    if (drive_.empty() && copy[0] != '/') {
        setAnchoredToBase();
        setRelativePath(text);
    }
}

// Takes drive and directory from the base directory without going through setPath, so that
// a base without a drive cannot make relative paths recurse.
void TFilePath::setAnchoredToBase() {
    // Held in a local because the split parts are views into it.
    const std::string baseDirectory = withForwardSlashes(getBaseDirectory());
    const TSplitPath base = splitPath(baseDirectory);
    drive_.assign(base.drive);
    directory_.assign(base.directory);
    name_.clear();
    extension_.clear();
}

void TFilePath::setRelativePath(const std::string& text) {
    // Set first, since setPath turns it back to true for a text that proves absolute.
    absolute_ = false;
    if ((text.size() > 2 && text[1] == ':') || (!text.empty() && isSeparator(text[0]))) {
        setPath(text);
        return;
    }
    if (isPart(text)) {
        setRelativePath(std::string(text));
        return;
    }
    const TSplitPath parts = splitPath(text);
    relativeDirectory_.assign(parts.directory);
    name_.assign(parts.name);
    extension_.assign(parts.extension);
}

bool TFilePath::isPart(const std::string& text) const {
    return &text == &name_ || &text == &extension_ || &text == &drive_ || &text == &directory_ ||
           &text == &relativeDirectory_;
}

void TFilePath::setNameWithExtension(const std::string& text) {
    // The converted copy also makes it harmless to pass this path's own name or extension.
    const std::string slashed = withForwardSlashes(text);
    const TSplitPath parts = splitPath(slashed);
    name_.assign(parts.name);
    extension_.assign(parts.extension);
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
    // Resolving works on a copy, so the caller's base stays unchanged.
    TFilePath resolvedBase = base;
    resolvedBase.makeAbsolute();
    if (!absolute_ || directory_.empty() || !equalsIgnoringCase(drive_, resolvedBase.drive_)) return;
    const std::string& baseDirectory = resolvedBase.directory_;
    size_t lastSeparator = 0;
    for (size_t i = 0; i < directory_.size() && i < baseDirectory.size() && directory_[i] == baseDirectory[i];
         ++i) {
        // The cut falls after the last common separator, not the last equal character.
        // "/data/pics/" against "/data/pictures/" agrees up to "/data/pic", but is cut after
        // "/data/", giving "../pics/".
        if (isSeparator(directory_[i])) lastSeparator = i;
    }
    const size_t cut = lastSeparator + 1;
    // substr throws when its start lies beyond the end; an empty base directory would cause that,
    // as cut is at least 1.
    const std::string rest = directory_.substr(std::min(cut, directory_.size()));
    const std::string baseRest = baseDirectory.substr(std::min(cut, baseDirectory.size()));
    std::string relative;
    for (char c : baseRest) {
        if (isSeparator(c)) relative += "../";
    }
    relativeDirectory_ = relative + rest;
    // With the base's directory as anchor, each "../" climbs out of one of its levels and the full
    // name comes out as before.
    directory_ = baseDirectory;
    absolute_ = false;
}

void TFilePath::clear() {
    *this = TFilePath();
}

std::string TFilePath::getDirectory() const {
    std::string directory;
    appendDirectory(directory);
    return directory;
}

// Climbs one level for each leading "../" while there is a level left, and skips "./".
void TFilePath::appendDirectory(std::string& out) const {
    out += drive_;
    if (absolute_ || relativeDirectory_.empty()) {
        out += directory_;
        return;
    }
    // A copy is climbed, so the stored anchor survives. "/proj/levels/" with "../pics/" yields
    // "/proj/pics/".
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
            // The first part that is neither kind of step ends the climbing; whatever follows,
            // including a later "../" or one that has no level left, is appended as it stands.
            break;
        }
    }
    out += directory;
    out.append(relativeDirectory_, at);
}

std::string TFilePath::getFullName() const {
    std::string fullName;
    // An upper bound, as resolving steps only shortens the result.
    fullName.reserve(drive_.size() + directory_.size() + relativeDirectory_.size() + name_.size() +
                     extension_.size());
    appendDirectory(fullName);
    if (!name_.empty()) {
        fullName += name_;
        fullName += extension_;
    }
    return fullName;
}

std::string TFilePath::getRelativeName() const {
    if (name_.empty()) return std::string();
    if (absolute_) return drive_ + directory_ + name_ + extension_;
    return relativeDirectory_ + name_ + extension_;
}

bool TFilePath::equals(const TFilePath& other) const {
    // Comparing resolved names lets a relative and an absolute path to one file be equal, which
    // hasSameParts would tell apart.
    return equalsIgnoringCase(getFullName(), other.getFullName());
}

bool TFilePath::hasSameParts(const TFilePath& other) const {
    return absolute_ == other.absolute_ && name_ == other.name_ && extension_ == other.extension_ &&
           directory_ == other.directory_ && relativeDirectory_ == other.relativeDirectory_ &&
           drive_ == other.drive_;
}

// Ranks members of the same name by how much of the path before it agrees. "/g/pics/a.png" asked
// for as "/x/pics/a.png" scores 5 for the name plus 6 for "/pics/", so 11.
int TFilePath::matchScore(const TFilePath& query) const {
    const std::string name = getNameWithExtension();
    if (name.empty() || name != query.getNameWithExtension()) return 0;
    const std::string member = getFullName();
    const std::string asked = query.getFullName();
    int score = static_cast<int>(name.size());
    // Signed, because the index becomes -1 when nothing precedes the name; the loop then does not
    // run. The character at index 0 is never counted.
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
    // A file that is not in the list is left on disk.
    if (unregisterTempFile(fullName)) deleteCreatedFile(fullName);
}

TFilePath filePathFromCommandLine(const std::string& commandLine) {
    if (commandLine.empty() || commandLine[0] != '"') return TFilePath(commandLine);
    const size_t end = commandLine.find('"', 1);
    // The count is end - 1 because the text starts at index 1; with no closing quote, everything
    // after the first is taken.
    return TFilePath(commandLine.substr(1, end == std::string::npos ? std::string::npos : end - 1));
}

std::string_view nameWithExtensionOf(std::string_view text) {
    const TSplitPath parts = splitPath(text);
    // Name and extension always form the tail of the text, so their lengths locate it. The result
    // is a view and is valid only as long as the caller's text.
    return text.substr(text.size() - parts.name.size() - parts.extension.size());
}
