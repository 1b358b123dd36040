#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "e2e/Frame.h"

// The player program run on a game in a directory of its own, on the display the tests run
// on. Whatever happens to the test, the player is ended and waited for when this goes.
class TPlayerSession {
public:
    // Starts program with arguments in directory, its output going to "output.txt" there.
    TPlayerSession(const std::string& program, const std::string& directory,
                   std::vector<std::string> arguments);
    ~TPlayerSession();
    TPlayerSession(const TPlayerSession&) = delete;
    TPlayerSession& operator=(const TPlayerSession&) = delete;

    // Waits up to seconds for the player's window to be shown; false when it was not.
    bool waitForWindow(int seconds);
    const std::string& windowId() const { return window_; }
    TFrame grab() const { return TFrame::grabWindow(window_); }
    // The window's size as the X server has it, {0, 0} when unknown.
    std::pair<int, int> windowSize() const;

    // Waits up to seconds for the player to end by itself and answers its exit status; -1 when
    // it was ended by a signal or did not end in time (it is killed then).
    int waitForExit(int seconds);
    // What the player wrote on its standard output and error.
    std::string output() const;

private:
    bool hasEnded();
    void end();

    std::string directory_;
    pid_t child_ = -1;
    int status_ = -1;
    std::string window_;
};
