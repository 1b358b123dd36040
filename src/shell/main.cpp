#include <cstdio>
#include <string>

#include "base/Log.h"
#include "shell/CommandLine.h"
#include "shell/ConfigIni.h"
#include "shell/GameProbe.h"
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

std::string describe(const TStartSettings& settings) {
    const char* renderers[] = {"", "DirectDraw", "OpenGL", "Direct3D 9"};
    std::string text = "renderer: ";
    text += renderers[settings.rendererMode];
    text += settings.fullScreen ? ", full screen" : ", window";
    text += settings.playIntro ? ", intro" : ", no intro";
    text += ", language \"" + settings.language + "\", temporary path \"" + settings.tempPath + "\"";
    text += ", game file \"" + settings.gameFile + "\"";
    text += settings.showLauncher ? "; the launcher is needed" : "; the game starts without the launcher";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    TStartSettings settings;
    std::string line = joinArguments(argc, argv);
    if (line.empty()) line = readConfigIni(settings.playIntro, settings.language);
    parseCommandLine(line, settings);

    const std::string report = describe(settings);
    logLine("Start settings: " + report);
    std::printf("%s\n", report.c_str());
    if (settings.gameFile.empty()) return 0;
    const TGameReport game = TGameProbe().probe(settings.gameFile);
    std::printf("%s\n", game.describe().c_str());
    return game.loaded ? 0 : 1;
}
