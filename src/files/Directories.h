#pragma once

#include <string>

#include "files/FilePath.h"

// The process-wide base and temporary directories and the list of temporary files that a
// normal shutdown deletes. Both directories are "c:/" until start-up sets them.

// Assigns the base directory unchanged.
void setBaseDirectory(const std::string& directory);
std::string getBaseDirectory();
// Base directory := the current directory + "/" (unless it already ends in a separator).
void setBaseDirectoryToCurrent();

// Temporary directory := directory + "/" (unless it ends in a separator), created with mode
// 0700 when missing (one level). A failure other than "exists already" is logged only.
void setTempDirectory(const std::string& directory);
std::string getTempDirectory();

// Creates one directory level; true on success.
bool makeDirectory(const std::string& directory);

// Whether path lies directly in the temporary directory (which must exist).
bool isInTempDirectory(const TFilePath& path);

// Appends a full name to the temporary-file list (duplicates allowed).
void registerTempFile(const std::string& fullName);
// Removes the first entry equal to fullName (case counts); true when there was one.
bool unregisterTempFile(const std::string& fullName);
// Deletes every listed file (errors ignored) and empties the list. The directory stays.
void deleteTempFiles();

// The first "<n>.kvp" in the temporary directory, n >= first, for which nothing exists on
// disk (probed without opening, so a FIFO there cannot block); registered for deletion, not
// created.
TFilePath makeNumberedTempPath(int first);

// Back to the state at start: both directories "c:/", an empty list (tests).
void resetDirectories();
