#pragma once

#include <string>

class TKorvantineAdventure;

// The demo game that comes with the player, all built in code: a garden wider than the
// window and a hall, a hero who walks in four directions, objects with actions and
// conditions, a key carried in the bag and used on the chest, a dialog, spoken texts in
// pages, music and sounds, a particle effect, a cutscene movie and a save menu with slots.
// Its files lie in one directory: the pictures under pics/, the sounds under sounds/, the
// movie under movies/ (made by the build beforehand), the game data "game.dat", the loading
// data "load.dat", the editor project "demo.kvd", and the archive that packs them.
class TDemoGame {
public:
    static constexpr const char* kName = "Demo";
    static constexpr int kScreens = 3;
    static constexpr int kObjects = 11;
    static constexpr int kPersons = 1;
    static constexpr const char* kGameData = "game.dat";
    static constexpr const char* kLoadingData = "load.dat";
    static constexpr const char* kProject = "demo.kvd";
    static constexpr const char* kArchive = "demo.kvn";
    static constexpr const char* kMovie = "movies/chest.avi";

    explicit TDemoGame(const std::string& directory);

    // Fills game, a new game, with the demo: what the loading data holds, then the hero,
    // the screens and the actions.
    void build(TKorvantineAdventure& game) const;
    // Writes the demo into the directory: the pictures, fonts and sounds, the game data and
    // the loading data (numeric XML scrambled with the data-member password), the project,
    // and the archive directory/archiveName that packs them with the game-archive password,
    // the movie too when the directory holds it. False when a file cannot be written.
    bool write(const std::string& archiveName) const;
    // Whether the directory holds the movie.
    bool hasMovie() const;

private:
    // Fills loading, a new game, with what "load.dat" holds: the name and description, the
    // window size, the language and the loading screen.
    void buildLoading(TKorvantineAdventure& loading) const;
    bool pack(const std::string& archiveName) const;

    std::string directory_;
};
