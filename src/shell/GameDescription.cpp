/*
 * Builds the dialog's text as a list of lines: a fixed header, then the archive's text cut into
 * lines or one fallback line. The text comes through TGameLoadData, so describing a ".kvn" game
 * also changes which archive is mounted.
 */
#include "shell/GameDescription.h"

#include "files/FilePath.h"
#include "shell/GameLoadData.h"

namespace {

constexpr const char* kArchiveExtension = ".kvn";
constexpr const char* kNoDescription = "No further information available.";

// Moves every part of rest before a separator into lines; rest keeps what follows the last.
void splitAt(std::string& rest, const std::string& separator, std::vector<std::string>& lines) {
    for (std::size_t at = rest.find(separator); at != std::string::npos; at = rest.find(separator)) {
        lines.push_back(rest.substr(0, at));
        // The separator goes with the text before it, so each search sees new text; two separators
        // in a row give an empty line.
        rest.erase(0, at + separator.size());
    }
}

}  // namespace

std::vector<std::string> splitDescription(const std::string& text) {
    std::vector<std::string> lines;
    std::string rest = text;
    splitAt(rest, "<br>", lines);
    // Lines already cut at "<br>" are not searched again: "a\nb<br>c\nd" gives "a\nb", "c" and
    // "d".
    splitAt(rest, "\n", lines);
    lines.push_back(rest);
    return lines;
}

std::vector<std::string> describeGame(const std::string& path) {
    const TFilePath file(path);
    std::vector<std::string> lines = {"Korvantine Game Description:", std::string(56, '-'),
                                      "File: " + file.getFullName(), ""};
    const TGameLoadData data =
        file.getExtension() == kArchiveExtension ? TGameLoadData::read(path) : TGameLoadData();
    if (!data.loaded) {
        lines.push_back(kNoDescription);
        return lines;
    }
    for (std::string& line : splitDescription(data.about)) lines.push_back(std::move(line));
    return lines;
}
