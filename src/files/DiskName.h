#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Where a full name lies on disk. Backslashes become '/'; a name that does not exist as
// written is looked up again component by component without regard to ASCII letter case,
// since games were made on a file system that ignores it.

// text with every backslash turned into '/'.
std::string withForwardSlashes(std::string text);

// The existing file or directory, or "" when there is none.
std::string findOnDisk(const std::string& fullName);
// The name to create: the existing directories found as findOnDisk does, the last
// component as written.
std::string diskNameForCreating(const std::string& fullName);

// Deletes the file that diskNameForCreating names, so that only the file made under that
// name goes, never another one spelled with other letter case. Directories are not removed.
void deleteCreatedFile(const std::string& fullName);

// Opens the file of exactly that name for binary reading when it is a regular file, or null:
// never a FIFO or a device, and without waiting on one. size, when given, receives its
// length in bytes.
std::FILE* openRegularFileForReading(const std::string& name, int64_t* size = nullptr);

// The same for an existing file found as findOnDisk does.
std::FILE* openDiskFileForReading(const std::string& fullName, int64_t* size = nullptr);
