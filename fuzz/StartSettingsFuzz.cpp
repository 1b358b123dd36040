// Arbitrary bytes as a "config.ini" file and as a start line: no crash, no hang, and the
// line a valid file yields always parses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/CommandLine.h"
#include "shell/ConfigIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool playIntro = true;
    std::string language;
    bool logOn = false;
    const std::string line = configIniToCommandLine(text, playIntro, language, logOn);

    TStartSettings fromFile;
    parseCommandLine(line, fromFile);
    TStartSettings fromLine;
    parseCommandLine(text, fromLine);
    return 0;
}
