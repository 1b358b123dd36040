#pragma once

#include <string>

class TKorvantineAdventure;

// The demo game that comes with the player: two screens with a background each, objects
// with pictures, a person, actions that say texts, one language and a loading screen, all
// built in code. Its files lie in one directory: the pictures under pics/, the game data
// "game.dat", the loading data "load.dat", and the archive that packs them.
class TDemoGame {
public:
    static constexpr const char* kName = "Demo";
    static constexpr int kScreens = 2;
    static constexpr int kObjects = 4;
    static constexpr int kPersons = 1;
    static constexpr const char* kGameData = "game.dat";
    static constexpr const char* kLoadingData = "load.dat";
    static constexpr const char* kArchive = "demo.kvn";

    explicit TDemoGame(const std::string& directory);

    // Fills game, a new game, with the demo: what the loading data holds, then the screens,
    // objects, person and actions.
    void build(TKorvantineAdventure& game) const;
    // Writes the demo into the directory: the pictures, the game data and the loading data
    // (numeric XML scrambled with the data-member password), and the archive
    // directory/archiveName that packs them with the game-archive password. False when a
    // file cannot be written.
    bool write(const std::string& archiveName) const;

private:
    // Fills loading, a new game, with what "load.dat" holds: the name and description, the
    // window size, the language and the loading screen.
    void buildLoading(TKorvantineAdventure& loading) const;
    bool pack(const std::string& archiveName) const;

    std::string directory_;
};
