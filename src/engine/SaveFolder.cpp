/*
 * Builds the names of save files and their members, and reads slot numbers back from the names
 * found in the save directory. The directory is one shared string, so setSaveDirectory must run
 * before a file name is built or the folder is listed.
 */
#include "engine/SaveFolder.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <system_error>

#include "files/FilePath.h"

namespace {

// Kept in lower case because hasSavePrefix lowers only the file name's letters; kPrefixLength must
// match its length.
constexpr const char* kPrefix = "savegame";
constexpr std::size_t kPrefixLength = 8;
// A slot is made one above the highest number, which must stay an int.
constexpr long long kHighestNumber = INT_MAX - 1;
// The mark of a file being written beside its target; one left by a killed save is no save.
constexpr const char* kUnfinished = ".~";

std::string& saveDirectory() {
    static std::string directory;
    return directory;
}

bool hasSavePrefix(const std::string& name) {
    if (name.size() < kPrefixLength) return false;
    for (std::size_t i = 0; i < kPrefixLength; ++i) {
        // The cast matters: tolower is undefined for negative char values, which non-ASCII bytes
        // can give.
        if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return false;
    }
    return true;
}

}  // namespace

void setSaveDirectory(const std::string& gamePath) {
    saveDirectory() = TFilePath(gamePath).getDirectory() + "savegames/";
}

const std::string& getSaveDirectory() {
    return saveDirectory();
}

// Number 7 gives savegame07.dat and 123 gives savegame123.dat; the member names below are not
// padded.
std::string saveFileName(bool bookmark, int number) {
    const std::string padding = number < 10 ? "0" : "";
    return getSaveDirectory() + (bookmark ? "bookmark" : "savegame") + padding + std::to_string(number) + ".dat";
}

std::string stateMemberName(int number) {
    return "kvp_savedata" + std::to_string(number) + ".xml";
}

std::string thumbnailMemberName(int number) {
    return "kvp_savepic" + std::to_string(number) + ".png";
}

// Read as a text stream reads an int: blanks, a sign, digits; no digits give 0.
bool saveNumberOf(const std::string& fileName, int& number) {
    if (!hasSavePrefix(fileName) || fileName.find(kUnfinished) != std::string::npos) return false;
    // SaveGame07.dat leaves "07". Without a dot, find returns npos and substr takes the rest of
    // the name.
    const std::string text = fileName.substr(kPrefixLength, fileName.find('.', kPrefixLength) - kPrefixLength);
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    bool digits = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        digits = true;
        value = value * 10 + (text[at] - '0');
        // Tested after each digit, so value stays far below the limit of long long however many
        // digits follow.
        if (value > kHighestNumber) return false;
    }
    // "-0" still passes as 0, while "-3" is left out.
    if (negative && value != 0) return false;
    number = digits ? static_cast<int>(value) : 0;
    return true;
}

bool listSaveNumbers(std::vector<int>& out) {
    out.clear();
    std::error_code error;
    // The error_code forms do not throw on a folder that is missing or unreadable; the loop just
    // ends and the list keeps what was found so far.
    for (std::filesystem::directory_iterator it(getSaveDirectory(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (it->is_directory(kind)) continue;
        int number = 0;
        if (saveNumberOf(it->path().filename().string(), number)) out.push_back(number);
    }
    // Directory order is unspecified, and TSaveSlotPages numbers a new slot from the last entry,
    // which must therefore be the highest.
    std::sort(out.begin(), out.end());
    return !out.empty();
}
