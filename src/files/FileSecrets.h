#pragma once

#include <cstdint>
#include <string>

// The passwords of game files and the constant that turns a password into key bytes. They
// are build settings (CMake cache variables of the same names), each overridable by an
// environment variable of the same name read when first asked. Never log or show them.

// PLAYER_GAME_ARCHIVE_PASSWORD: game archives (".kvn", a game appended to the player).
const std::string& gameArchivePassword();
// PLAYER_DATA_MEMBER_PASSWORD: the members "game.dat" and "load.dat".
const std::string& dataMemberPassword();
// PLAYER_SAVE_GAME_PASSWORD: save files and their members.
const std::string& saveGamePassword();
// PLAYER_KEY_CONSTANT (0..255): added to every password character to make the key.
uint8_t keyConstant();
