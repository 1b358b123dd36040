#include <cstdio>
#include <string>

#include "base/Log.h"
#include "shell/CommandLine.h"
#include "shell/ConfigIni.h"
#include "shell/GameProbe.h"
#include "shell/OutOfMemoryGuard.h"
#include "shell/StartDirectories.h"
#include "shell/StartSettings.h"

namespace {

// The start line as the player receives it: the arguments joined with one blank.
std::string joinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

const char* rendererName(TRendererMode mode) {
    switch (mode) {
        case TRendererMode::kDirectDraw:
            return "DirectDraw";
        case TRendererMode::kOpenGl:
            return "OpenGL";
        case TRendererMode::kDirect3D9:
            return "Direct3D 9";
    }
    return "";
}

std::string describe(const TStartSettings& settings) {
    std::string text = "renderer: ";
    text += rendererName(settings.rendererMode);
    text += settings.fullScreen ? ", full screen" : ", window";
    text += settings.playIntro ? ", intro" : ", no intro";
    text += ", language \"" + settings.language + "\", temporary path \"" + settings.tempPath + "\"";
    text += ", game file \"" + settings.gameFile + "\"";
    text += settings.showLauncher ? "; the launcher is needed" : "; the game starts without the launcher";
    return text;
}

int runPlayer(int argc, char** argv) {
    TStartDirectories directories;
    TStartSettings settings;
    std::string line = joinArguments(argc, argv);
    if (line.empty()) line = readConfigIni(settings.playIntro, settings.language);
    parseCommandLine(line, settings);
    directories.useSettings(settings);

    const std::string report = describe(settings);
    logLine("Start settings: " + report);
    std::printf("%s\n", report.c_str());
    if (settings.gameFile.empty()) return 0;
    const TGameReport game = TGameProbe().probe(settings.gameFile);
    std::printf("%s\n", game.describe().c_str());
    return game.loaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return runGuardedAgainstOutOfMemory([&] { return runPlayer(argc, argv); });
}
