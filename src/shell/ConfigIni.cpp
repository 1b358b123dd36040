#include "shell/ConfigIni.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/EqualsIgnoringCase.h"
#include "base/Log.h"
#include "files/DiskName.h"
#include "shell/StartSettings.h"

namespace {

constexpr int64_t kMaxFileSize = 1 << 20;

struct TConfigValues {
    TRendererMode rendererMode = TRendererMode::kOpenGl;
    bool fullScreen = true;
    bool logOn = false;
    std::string tempPath;
    std::string file;
};

// "Yes" or "No", any letter case; nothing for any other value.
std::optional<bool> yesNo(const std::string& value) {
    if (equalsIgnoringCase(value, "Yes")) return true;
    if (equalsIgnoringCase(value, "No")) return false;
    return std::nullopt;
}

// Lines end at LF; a CR before the LF, and a CR that ends the file, are not part of a line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The key ends at the first blank or the '='; the value is the first word after the '='
// ("" when only blanks follow). False for a line without '='.
bool splitSetting(const std::string& line, std::string& key, std::string& value) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    key = line.substr(0, std::min(equals, line.find(' ')));
    const size_t valueStart = line.find_first_not_of(' ', equals + 1);
    value = valueStart == std::string::npos
                ? std::string()
                : line.substr(valueStart, line.find(' ', valueStart) - valueStart);
    return true;
}

// The settings that accept only their own values; false for any other key or value.
bool applyChoice(const std::string& key, const std::string& value, TConfigValues& values, bool& playIntro) {
    if (equalsIgnoringCase(key, "Renderer")) {
        const bool openGl = equalsIgnoringCase(value, "ogl");
        if (!openGl && !equalsIgnoringCase(value, "d3d")) return false;
        values.rendererMode = openGl ? TRendererMode::kOpenGl : TRendererMode::kDirect3D9;
        return true;
    }
    const std::optional<bool> flag = yesNo(value);
    if (!flag) return false;
    if (equalsIgnoringCase(key, "Fullscreen")) {
        values.fullScreen = *flag;
    } else if (equalsIgnoringCase(key, "Intro")) {
        playIntro = *flag;
    } else if (equalsIgnoringCase(key, "Debugwritefile")) {
        values.logOn = *flag;
    } else {
        return false;
    }
    return true;
}

// Applies one setting line; false on a fault.
bool applySetting(const std::string& line, TConfigValues& values, bool& playIntro, std::string& language) {
    std::string key;
    std::string value;
    if (!splitSetting(line, key, value)) return false;
    if (equalsIgnoringCase(key, "Language")) {
        language = value;
    } else if (equalsIgnoringCase(key, "File")) {
        values.file = value;
    } else if (equalsIgnoringCase(key, "tempPath")) {
        values.tempPath = value;
    } else {
        return applyChoice(key, value, values, playIntro);
    }
    return true;
}

// A backslash right before the blank that ends the temporary path would escape that blank
// and swallow the game file when the line is parsed; '/' names the same directory.
std::string tempPathForLine(std::string path) {
    if (!path.empty() && path.back() == '\\') path.back() = '/';
    return path;
}

// A game file that begins with "-t" would be taken for the temporary-path switch; an empty
// temporary path written in front of it keeps it the game file.
bool needsTempSwitch(const TConfigValues& values) {
    return !values.tempPath.empty() || values.file.compare(0, 2, "-t") == 0;
}

std::string buildLine(const TConfigValues& values) {
    std::string line = values.rendererMode == TRendererMode::kOpenGl ? "-gl " : "-d3d ";
    line += values.fullScreen ? "-f " : "-w ";
    if (needsTempSwitch(values)) line += "-t " + tempPathForLine(values.tempPath) + " ";
    return line + values.file;
}

// Only a regular file of at most kMaxFileSize bytes is read: a link to a device or a FIFO
// would never end or never begin. Anything else counts as a missing file.
std::optional<std::string> readWholeFile(const std::string& fileName) {
    struct stat status;
    if (::lstat(fileName.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
    int64_t size = 0;
    std::FILE* file = openRegularFileForReading(fileName, &size);
    if (file == nullptr || size > kMaxFileSize) {
        if (file != nullptr) std::fclose(file);
        logLine("readConfigIni: " + fileName +
                (file == nullptr ? " is no regular file" : " is larger than 1 MB") + "; it is ignored");
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

}  // namespace

std::string configIniToCommandLine(const std::string& text, bool& playIntro, std::string& language,
                                   bool& logOn) {
    TConfigValues values;
    for (const std::string& line : splitLines(text)) {
        if (line.empty() || line[0] == '\'' || line[0] == '#') continue;
        if (!applySetting(line, values, playIntro, language)) return "";
    }
    logOn = values.logOn;
    return buildLine(values);
}

std::string readConfigIni(bool& playIntro, std::string& language, const std::string& fileName) {
    playIntro = true;
    const std::optional<std::string> text = readWholeFile(fileName);
    if (!text) return "";
    bool logOn = false;
    const std::string line = configIniToCommandLine(*text, playIntro, language, logOn);
    if (logOn) setLogToFile(true);
    return line;
}
