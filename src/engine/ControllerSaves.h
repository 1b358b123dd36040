#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SaveGames.h"

class TSaveSlot;

// Save and restore with the save slots of menu screens. The save code implements it.
class TControllerSaves : public TSaveGames {
public:
    // The save games lie in "savegames/" beside the game file.
    virtual void setSaveDirectory(const std::string& gamePath) = 0;
    virtual std::vector<int> saveNumbers() const = 0;
    virtual std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) = 0;
};
