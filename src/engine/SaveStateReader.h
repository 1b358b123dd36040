#pragma once

#include <string>

class TKorvantineAdventure;
class TSaveArchive;

// Reads the state member of a save. The member is parsed whole into a scratch game first, so
// that a damaged or foreign save changes nothing of the running game; only then is it read
// over the running game's records.
class TSaveStateReader {
public:
    explicit TSaveStateReader(int number) : number_(number) {}

    // The running game's save fields and save records from the member, brought to the current
    // version. False, logged, with the game unchanged when the member is missing or damaged.
    bool readInto(TKorvantineAdventure& game, const TSaveArchive& archive) const;
    // The save's "SaveGameName"; false when the member cannot be read.
    bool readName(const TSaveArchive& archive, std::string& name) const;

private:
    // The member parsed into scratch; path is where its bytes were copied (deleted by the caller).
    bool parse(const TSaveArchive& archive, TKorvantineAdventure& scratch, bool rootOnly, int& version,
               const std::string& path) const;

    int number_;
};
