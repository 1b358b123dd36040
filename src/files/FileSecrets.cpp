/*
 * Each accessor settles its value on the first call and keeps it in a function-local static, so a
 * later change of the environment has no effect on it. The passwords are taken as they come, while
 * the key constant is parsed and checked before it is kept.
 */
#include "files/FileSecrets.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

// The build settings arrive as compile definitions of this file alone (CMakeLists.txt).
#if !defined(PLAYER_GAME_ARCHIVE_PASSWORD) || !defined(PLAYER_DATA_MEMBER_PASSWORD) || \
    !defined(PLAYER_SAVE_GAME_PASSWORD) || !defined(PLAYER_KEY_CONSTANT)
#error "the file passwords and the key constant must be defined by the build"
#endif

namespace {

std::string setting(const char* name, const char* built) {
    const char* fromEnvironment = std::getenv(name);
    // A variable that is set but empty still wins, since only a null result falls back to the
    // built value.
    return fromEnvironment != nullptr ? fromEnvironment : built;
}

uint8_t readKeyConstant() {
    const std::string text = setting("PLAYER_KEY_CONSTANT", PLAYER_KEY_CONSTANT);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: "12x" parses to 12 but stops early. 256 parses
    // fully and fails the range check.
    if (error == std::errc() && end == text.data() + text.size() && value <= 255)
        return static_cast<uint8_t>(value);
    logLine("keyConstant: PLAYER_KEY_CONSTANT is not a number from 0 to 255; the built value is used");
    return static_cast<uint8_t>(std::strtoul(PLAYER_KEY_CONSTANT, nullptr, 10));
}

}  // namespace

const std::string& gameArchivePassword() {
    static const std::string password = setting("PLAYER_GAME_ARCHIVE_PASSWORD", PLAYER_GAME_ARCHIVE_PASSWORD);
    return password;
}

const std::string& dataMemberPassword() {
    static const std::string password = setting("PLAYER_DATA_MEMBER_PASSWORD", PLAYER_DATA_MEMBER_PASSWORD);
    return password;
}

const std::string& saveGamePassword() {
    static const std::string password = setting("PLAYER_SAVE_GAME_PASSWORD", PLAYER_SAVE_GAME_PASSWORD);
    return password;
}

uint8_t keyConstant() {
    static const uint8_t constant = readKeyConstant();
    return constant;
}
