#pragma once

class TKorvantineAdventure;
class TPictureHeaderService;

// The line logged when the upgrade fails: the game has screens but no first person.
constexpr const char* kNoFirstPersonLine =
    "The game must have one person activated as first person in the game settings.";

// Brings the records that a game file of an older format version left in the store to the
// current version, step by step, and then runs the fix-ups that every load needs.
class TGameUpgrade {
public:
    TGameUpgrade(TKorvantineAdventure& game, TPictureHeaderService& headers)
        : game_(game), headers_(headers) {}

    // Runs every step whose version threshold lies above the file's version, in order, then
    // the fix-ups. False only when the game has screens but no first person; the records stay
    // upgraded either way.
    bool run(int fileVersion);

private:
    TKorvantineAdventure& game_;
    TPictureHeaderService& headers_;
};
