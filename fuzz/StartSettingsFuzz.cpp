// Arbitrary bytes as a "config.ini" file and as a start line: no crash, no hang, and the
// line a valid file yields parses back to the settings it was built from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/CommandLine.h"
#include "shell/ConfigIni.h"

namespace {

// The settings written as the reader of "config.ini" writes its line: the same line again
// exactly when parsing lost or moved nothing.
std::string lineOf(const TStartSettings& settings) {
    std::string line = settings.rendererMode == TRendererMode::kOpenGl ? "-gl " : "-d3d ";
    line += settings.fullScreen ? "-f " : "-w ";
    if (!settings.tempPath.empty() || settings.gameFile.compare(0, 2, "-t") == 0)
        line += "-t " + settings.tempPath + " ";
    return line + settings.gameFile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool playIntro = true;
    std::string language;
    bool logOn = false;
    const std::string line = configIniToCommandLine(text, playIntro, language, logOn);

    TStartSettings fromFile;
    parseCommandLine(line, fromFile);
    if (!line.empty() && lineOf(fromFile) != line) std::abort();
    TStartSettings fromLine;
    parseCommandLine(text, fromLine);
    return 0;
}
