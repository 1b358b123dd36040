#pragma once

#include "engine/ControllerSaves.h"
#include "engine/GameSaves.h"

class TGame;

// The controller's saves: into the slot selected on the current menu screen, or a bookmark by
// number.
class TSaveController : public TControllerSaves {
public:
    explicit TSaveController(TGame& game);

    void setSaveDirectory(const std::string& gamePath) override;
    std::vector<int> saveNumbers() const override;
    std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) override;
    // -1: the selected slot, made when its index has none yet; after the save the menu's
    // slots show what is saved. Any other number from 0 on is a bookmark.
    bool saveGame(int slot) override;
    // -1: the selected slot, when there is one; else the bookmark.
    bool loadGame(int slot) override;

private:
    // The menu's selected slot; null, logged, when none is.
    TSaveSlot* selectedSlot(bool create, const char* operation);
    // False, logged, for a negative bookmark number.
    static bool isBookmarkNumber(int number, const char* operation);

    TGame& game_;
    TGameSaves saves_;
};
