#pragma once

#include <string>
#include <vector>

// What the launcher reads of a game archive: the languages and the "About" text of its
// member "load.dat".
struct TGameLoadData {
    bool loaded = false;  // the archive was mounted and "load.dat" read with its root
    std::vector<std::string> languages;  // in the game's order
    std::string about;

    // Mounts archive (a ".kvn" file or a program file with an appended game) in place of
    // every archive mounted before and reads its "load.dat". An archive that cannot be
    // mounted is not read: the member would otherwise come from the archive mounted before.
    static TGameLoadData read(const std::string& archive);
};
