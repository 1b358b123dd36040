/*
 * Reads the start line strictly from left to right: renderer, window mode, optional temporary
 * path, then the rest as the game file. Each reader takes a position and returns the next one, so
 * "-gl -w game" goes from 0 to 4 to 7, where the file name begins. A missing renderer or window
 * switch leaves the position unchanged and asks for the launcher.
 */
#include "shell/CommandLine.h"

#include "base/Log.h"

namespace {

// A switch and the one separating character after it, whatever that character is.
bool startsWithAt(const std::string& line, long p, const char* word) {
    const std::string text(word);
    // A position may lie past the end, as after a bare "-gl", which returns 4 for 3 characters.
    // The length test comes first because compare throws for such a position.
    return p >= 0 && p + static_cast<long>(text.size()) <= static_cast<long>(line.size()) &&
           line.compare(static_cast<size_t>(p), text.size(), text) == 0;
}

void askForLauncher(TStartSettings& settings) {
    if (!settings.gameInsideExe) settings.showLauncher = true;
}

long readRendererSwitch(const std::string& line, TStartSettings& settings) {
    if (startsWithAt(line, 0, "-gl")) {
        settings.rendererMode = TRendererMode::kOpenGl;
        return 4;
    }
    if (startsWithAt(line, 0, "-dd")) {
        logLine("Direct Draw is not supported anymore; please use Direct3D or OpenGl");
        settings.rendererMode = TRendererMode::kDirect3D9;
        return 4;
    }
    if (startsWithAt(line, 0, "-d3d")) {
        settings.rendererMode = TRendererMode::kDirect3D9;
        return 5;
    }
    askForLauncher(settings);
    return 0;
}

long readWindowSwitch(const std::string& line, long p, TStartSettings& settings) {
    if (startsWithAt(line, p, "-w") || startsWithAt(line, p, "-f")) {
        settings.fullScreen = line[static_cast<size_t>(p) + 1] == 'f';
        return p + 3;
    }
    askForLauncher(settings);
    return p;
}

// The path ends at a blank that does not follow a backslash; "\ " stays in the path.
long readTempPath(const std::string& line, long p, TStartSettings& settings) {
    if (!startsWithAt(line, p, "-t")) return p;
    settings.tempPath.clear();
    const long n = static_cast<long>(line.size());
    long i = p + 3;
    for (; i < n; ++i) {
        const char c = line[static_cast<size_t>(i)];
        // For the first character this looks back at the separator after "-t", so two blanks in a
        // row give an empty path.
        if (c == ' ' && line[static_cast<size_t>(i) - 1] != '\\') break;
        settings.tempPath += c;
    }
    return i + 1;
}

}  // namespace

void parseCommandLine(const std::string& line, TStartSettings& settings) {
    if (line.empty()) return;
    // Cleared before the readers run, since they only ever switch it on.
    if (!settings.gameInsideExe) settings.showLauncher = false;
    long p = readRendererSwitch(line, settings);
    p = readWindowSwitch(line, p, settings);
    p = readTempPath(line, p, settings);
    if (p < static_cast<long>(line.size()))
        settings.gameFile = line.substr(static_cast<size_t>(p));
    else
        askForLauncher(settings);
}
