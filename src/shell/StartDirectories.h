#pragma once

#include <string>

#include "shell/StartSettings.h"

// The directories of one run of the player, set before any game is opened and cleaned up at
// every normal end. Construction makes the current directory the base directory (before the
// settings are read, since relative names in them are anchored to it); useSettings then sets
// the temporary directory. The end deletes the registered temporary files.
class TStartDirectories {
public:
    TStartDirectories();
    ~TStartDirectories();
    TStartDirectories(const TStartDirectories&) = delete;
    TStartDirectories& operator=(const TStartDirectories&) = delete;

    // Temporary directory := settings.tempPath, else the base directory + "tmp"; made with
    // mode 0700 when missing, or logged when it cannot be made. A directory that is a link or
    // that others may write to is shared: a private directory made inside it serves instead,
    // so that no other user can plant or read this run's temporary files; it is removed with
    // all it holds at the end.
    void useSettings(const TStartSettings& settings);

private:
    std::string privateDirectory_;  // "" unless one was made
};
