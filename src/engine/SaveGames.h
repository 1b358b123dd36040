#pragma once

// Saving and loading the game state.
class TSaveGames {
public:
    virtual ~TSaveGames() = default;

    // Saves into slot 0..99, or with -1 into the save-slot area of the current screen.
    // False, logged, when nothing was saved.
    virtual bool saveGame(int slot) = 0;
    // Loads slot 0..99, or with -1 the one chosen in the save-slot area; restores the running
    // actions (see TActionsSave). False, logged, when nothing was loaded.
    virtual bool loadGame(int slot) = 0;
};
