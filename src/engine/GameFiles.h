#pragma once

#include <string>

#include "files/FilePath.h"

struct TLoadingDescription;
struct TWindowState;

// Finding and opening a game's files.

// The game file for name: name itself when it exists (on disk or in a mounted archive), else
// the first "*.kvd" in the base directory, else the first "*.kvn" (each by name order). A ".kvn",
// and a program file that carries a game, is mounted with the game-archive password. Empty when
// nothing exists.
TFilePath resolveGameFile(const std::string& name);

// A game packed in an archive: a ".kvn" or ".exe" file, a program file of any name that carries
// a game, or any game inside the program.
bool isPackedGame(const TFilePath& path, bool insideProgram);

// Reads the member "load.dat": the window size into window and the loading description into
// description when it has a root. False, nothing changed, when it cannot be read.
bool readLoadData(TWindowState& window, TLoadingDescription& description);

// The name to read the game data from and its key: the archive member "game.dat" with the
// data-member password for a packed game (see isPackedGame), else the file itself with no key.
void gameDataSource(const TFilePath& path, bool insideProgram, std::string& name, std::string& key);
