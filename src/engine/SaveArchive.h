#pragma once

#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/FilePath.h"

// One save file, opened for reading with a directory of its own: its members are looked up in
// it alone, so that a bookmark never reads the savegame of its number and a save file never
// stands in for the game's own pictures, sounds or movies.
class TSaveArchive {
public:
    // Reads the save file's directory with the save-game password; false when it cannot.
    bool open(const std::string& fileName);
    bool hasMember(const std::string& name) const;
    // Copies the member's bytes to a new file on disk; false, logged, when it is missing or
    // cannot be copied whole (nothing is left at to then).
    bool extract(const std::string& name, const TFilePath& to) const;

    // Packs the files into the save file with the save-game password. The old save file is
    // replaced only when every member was added and written; false, logged, otherwise.
    static bool write(const std::string& fileName, const std::vector<TFilePath>& members);

private:
    TComposedFiles members_;
};
