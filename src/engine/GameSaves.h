#pragma once

class TKorvantineAdventure;
class TSaveSlot;
class TSaveStateHooks;

// Saving the running game into a slot's save file and loading it back. The save state lives
// in the game data only between storing and writing, and between reading and restoring.
class TGameSaves {
public:
    TGameSaves(TKorvantineAdventure& data, TSaveStateHooks& state) : data_(data), state_(state) {}

    // False, logged, with the old save file unchanged, when any part could not be written.
    bool save(TSaveSlot& slot);
    // False, logged, with the game unchanged, when the save file cannot be read whole.
    bool load(TSaveSlot& slot);
    // The same with a bookmark of that number, made for the one operation.
    bool saveBookmark(int number);
    bool loadBookmark(int number);

private:
    TKorvantineAdventure& data_;
    TSaveStateHooks& state_;
};
