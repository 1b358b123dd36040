/*
 * Runs the player as a child process and follows it from the appearance of its window to its exit.
 * The constructor starts it, and waitForWindow has to succeed before window_ names a window to
 * measure or grab. hasEnded and end reap the child and set child_ to -1, after which there is
 * nothing left to wait for or signal.
 */
#include "e2e/PlayerSession.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ProgramStart.h"
#include "support/ShellCommand.h"

namespace {

constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr int kSecondsToEndOnRequest = 10;

}  // namespace

TPlayerSession::TPlayerSession(const std::string& program, const std::string& directory,
                               std::vector<std::string> arguments)
    : directory_(directory) {
    child_ = startProgramIn(program, directory, std::move(arguments),
                            [] { ::setenv("ASAN_OPTIONS", "intercept_tls_get_addr=0", 1); });
}

TPlayerSession::~TPlayerSession() {
    end();
}

bool TPlayerSession::waitForWindow(int seconds) {
    if (child_ <= 0) return false;
    const std::string found =
        commandOutput("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --pid " +
                      std::to_string(child_) + " 2>/dev/null");
    std::istringstream lines(found);
    // The search prints one window id per line; the first is taken, and no output leaves window_
    // empty.
    std::getline(lines, window_);
    return !window_.empty();
}

std::pair<int, int> TPlayerSession::windowSize() const {
    std::istringstream shell(
        commandOutput("xdotool getwindowgeometry --shell " + shellQuoted(window_) + " 2>/dev/null"));
    std::pair<int, int> size{0, 0};
    for (std::string line; std::getline(shell, line);) {
        if (line.rfind("WIDTH=", 0) == 0) size.first = std::atoi(line.c_str() + 6);
        if (line.rfind("HEIGHT=", 0) == 0) size.second = std::atoi(line.c_str() + 7);
    }
    return size;
}

bool TPlayerSession::hasEnded() {
    if (child_ <= 0) return true;
    int status = 0;
    // With WNOHANG, waitpid answers 0 at once while the child still runs. A child can be reaped
    // only once, so its status is kept for waitForExit.
    if (::waitpid(child_, &status, WNOHANG) != child_) return false;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child_ = -1;
    return true;
}

int TPlayerSession::waitForExit(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!hasEnded()) {
        if (std::chrono::steady_clock::now() > deadline) {
            end();
            return -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return status_;
}

// A close request first, so that a sanitizer build still reports what it found; then a kill.
void TPlayerSession::end() {
    // This check also guards the signal: kill with a pid of -1 would reach every process the user
    // may signal.
    if (hasEnded()) return;
    ::kill(child_, SIGTERM);
    // The factor 10 is the number of polls in a second at 100 ms each, so it has to change along
    // with kPoll.
    for (int i = 0; i < kSecondsToEndOnRequest * 10 && !hasEnded(); ++i) std::this_thread::sleep_for(kPoll);
    if (hasEnded()) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
    status_ = -1;
}

std::string TPlayerSession::output() const {
    std::ifstream file(directory_ + "/output.txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
