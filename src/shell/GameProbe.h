#pragma once

#include <string>

#include "graphics/SpritePictureHeaders.h"

// What the player can tell of a game file before the engine runs it.
struct TGameReport {
    bool loaded = false;
    int version = -1;  // the format version the file declares
    std::string name;  // the root record's name
    int screens = 0;
    int objects = 0;
    int persons = 0;
    std::string failure;  // the line logged for the reason when the game does not load

    // One line for the start report.
    std::string describe() const;
};

// Opens a game file as the game start does and reads its game data: a ".kvn" archive is
// mounted with the game-archive password and its member "game.dat" read with the data-member
// password; any other file (an editor project ".kvd") is read directly without key.
class TGameProbe {
public:
    // Makes the current directory the base directory first. Never fails: a game that does
    // not load gives a report with loaded false and the reason.
    TGameReport probe(const std::string& gameFile);

private:
    // Reads old games' picture headers for the format upgrade.
    TSpritePictureHeaders pictureHeaders_;
};
