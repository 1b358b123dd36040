#include <filesystem>
#include <string>
#include <system_error>

#include "platform/window/DisplayCheck.h"
#include "shell/DesktopServices.h"
#include "shell/OutOfMemoryGuard.h"
#include "shell/Player.h"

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

// The player's own file, where a game may be appended, whatever it is called.
std::string ownProgramFile() {
    std::error_code failure;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string("/proc/self/exe") : file.string();
}

int runPlayer(int argc, char** argv) {
    if (!checkDisplay()) return kNoDisplayExitStatus;
    TDesktopServices services;
    return TPlayer(services).run(joinArguments(argc, argv), ownProgramFile());
}

}  // namespace

int main(int argc, char** argv) {
    return runGuardedAgainstOutOfMemory([&] { return runPlayer(argc, argv); });
}
