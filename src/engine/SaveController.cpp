/*
 * Routes save and load requests by number: -1 goes to the slot selected on the menu screen,
 * numbers from 0 on go to the bookmarks, and other negative numbers are refused. The actual saving
 * and loading is done by the TGameSaves member.
 */
#include "engine/SaveController.h"

#include "base/Log.h"
#include "engine/Game.h"
#include "engine/MSavegameArea.h"
#include "engine/SaveFolder.h"

namespace {

constexpr int kSelectedSlot = -1;

}  // namespace

TSaveController::TSaveController(TGame& game) : game_(game), saves_(game.getGameData(), game) {}

// The leading :: picks the free function; without it the method would call itself forever.
void TSaveController::setSaveDirectory(const std::string& gamePath) { ::setSaveDirectory(gamePath); }

std::vector<int> TSaveController::saveNumbers() const {
    std::vector<int> numbers;
    listSaveNumbers(numbers);
    return numbers;
}

std::unique_ptr<TSaveSlot> TSaveController::makeSaveSlot(int number, int width, int height, bool withFont) {
    return std::make_unique<TMSavegameArea>(false, number, width, height, withFont ? &game_.getFontList() : nullptr);
}

TSaveSlot* TSaveController::selectedSlot(bool create, const char* operation) {
    TSaveSlot* slot = game_.getScreenView().getSaveSlots().selectedSlot(create);
    if (!slot) logLine(std::string("TSaveController::") + operation + ": no save slot is selected");
    return slot;
}

bool TSaveController::isBookmarkNumber(int number, const char* operation) {
    if (number >= 0) return true;
    logLine(std::string("TSaveController::") + operation + ": no bookmark " + std::to_string(number));
    return false;
}

bool TSaveController::saveGame(int slot) {
    // For -2 the check logs and returns false, and the && keeps the bookmark code from running.
    if (slot != kSelectedSlot) return isBookmarkNumber(slot, "saveGame") && saves_.saveBookmark(slot);
    TSaveSlot* selected = selectedSlot(true, "saveGame");
    if (!selected) return false;
    const bool saved = saves_.save(*selected);
    // Runs after a failed save too, since selectedSlot may have appended a slot whose active state
    // is not set yet.
    game_.getScreenView().getSaveSlots().update();
    return saved;
}

bool TSaveController::loadGame(int slot) {
    if (slot != kSelectedSlot) return isBookmarkNumber(slot, "loadGame") && saves_.loadBookmark(slot);
    // Nothing is created for a load: an area without a slot has no save to read.
    TSaveSlot* selected = selectedSlot(false, "loadGame");
    return selected && saves_.load(*selected);
}
