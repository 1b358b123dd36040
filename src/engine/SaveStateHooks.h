#pragma once

// The game's side of a save: it writes its running state into the save fields and records of
// the game data, and takes it back from them after a load.
class TSaveStateHooks {
public:
    virtual ~TSaveStateHooks() = default;

    virtual void storeState() = 0;
    // Runs only after the save's state was read whole.
    virtual void restoreState() = 0;
};
