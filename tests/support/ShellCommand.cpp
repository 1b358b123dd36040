/*
 * Runs shell commands for the tests through popen and system, and quotes words to build them from.
 */
#include "support/ShellCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A status of -1 means the call itself failed, and an end by signal is no exit, so both count as
// failure.
bool exitedWithZero(int status) {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string commandOutput(const std::string& command) {
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    ::pclose(pipe);
    return output;
}

bool commandWithInput(const std::string& command, const std::string& bytes) {
    std::FILE* pipe = ::popen(command.c_str(), "w");
    if (pipe == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), pipe) == bytes.size();
    // pclose stands first so that the pipe is closed even after a short write.
    return exitedWithZero(::pclose(pipe)) && written;
}

bool commandSucceeds(const std::string& command) {
    return exitedWithZero(std::system(command.c_str()));
}

std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
    // reopens them: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
