#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/SaveGames.h"

class TSaveSlot;

// Save and restore with the save slots of menu screens. The save code implements it.
class TControllerSaves : public TSaveGames {
public:
    // The folder the save games lie in (ends in "/").
    virtual void setSaveDirectory(const std::string& directory) = 0;
    virtual std::vector<int> saveNumbers() const = 0;
    virtual std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) = 0;
};
