#pragma once

#include <string>

#include "base/Log.h"
#include "graphics/SpritePictureHeaders.h"

// What the player can tell of a game file before the engine runs it.
struct TGameReport {
    bool loaded = false;
    int version = -1;  // the format version the file declares
    std::string name;  // the root record's name
    int screens = 0;
    int objects = 0;
    int persons = 0;
    std::string failure;  // the log line of the failure when the game does not load

    // One line for the start report.
    std::string describe() const;
};

// Opens a game file as the game start does and reads its game data: a ".kvn" archive is
// mounted with the game-archive password and its member "game.dat" read with the data-member
// password; any other file (an editor project ".kvd") is read directly without key.
class TGameProbe : private TLogSink {
public:
    // Makes the current directory the base directory first. Never fails: a game that does
    // not load gives a report with loaded false and the last line logged on the way.
    TGameReport probe(const std::string& gameFile);

private:
    // Keeps the last line and hands every message on to the sink installed before.
    void write(const std::string& text) override;
    bool load(const std::string& gameFile, TGameReport& report);

    // Reads old games' picture headers for the format upgrade while a game loads.
    TSpritePictureHeaders pictureHeaders_;
    TLogSink* previous_ = nullptr;
    std::string pending_;  // text of the line being logged
    std::string lastLine_;
};
