/*
 * Finds a virtual-key code through a chain of lookups where the first match wins: one key known by
 * its scancode, then runs of consecutive keycodes, then a table of single keys, and last the key's
 * place. The symbol comes before the place so that letters follow the layout: on a French keyboard
 * the key at the US Q place has the symbol a and gives 'A'.
 */
#include "platform/window/SdlKeyMap.h"

#include <unordered_map>

#include "platform/window/VirtualKeys.h"

namespace {

const std::unordered_map<SDL_Keycode, int>& namedKeys() {
    static const std::unordered_map<SDL_Keycode, int> keys = {
        {SDLK_BACKSPACE, kVkBack},
        {SDLK_TAB, kVkTab},
        {SDLK_CLEAR, kVkClear},
        {SDLK_RETURN, kVkReturn},
        {SDLK_KP_ENTER, kVkReturn},
        {SDLK_LSHIFT, kVkShift},
        {SDLK_RSHIFT, kVkShift},
        {SDLK_LCTRL, kVkControl},
        {SDLK_RCTRL, kVkControl},
        {SDLK_LALT, kVkMenu},
        {SDLK_RALT, kVkMenu},
        {SDLK_PAUSE, kVkPause},
        {SDLK_CAPSLOCK, kVkCapital},
        {SDLK_ESCAPE, kVkEscape},
        {SDLK_SPACE, kVkSpace},
        {SDLK_PAGEUP, kVkPrior},
        {SDLK_PAGEDOWN, kVkNext},
        {SDLK_END, kVkEnd},
        {SDLK_HOME, kVkHome},
        {SDLK_LEFT, kVkLeft},
        {SDLK_UP, kVkUp},
        {SDLK_RIGHT, kVkRight},
        {SDLK_DOWN, kVkDown},
        {SDLK_PRINTSCREEN, kVkSnapshot},
        {SDLK_INSERT, kVkInsert},
        {SDLK_DELETE, kVkDelete},
        {SDLK_LGUI, kVkLWin},
        {SDLK_RGUI, kVkRWin},
        {SDLK_APPLICATION, kVkApps},
        {SDLK_KP_MULTIPLY, kVkMultiply},
        {SDLK_KP_PLUS, kVkAdd},
        {SDLK_KP_MINUS, kVkSubtract},
        {SDLK_KP_PERIOD, kVkDecimal},
        {SDLK_KP_DIVIDE, kVkDivide},
        {SDLK_NUMLOCKCLEAR, kVkNumLock},
        {SDLK_SCROLLLOCK, kVkScroll},
        {SDLK_SEMICOLON, kVkOem1},
        {SDLK_EQUALS, kVkOemPlus},
        {SDLK_PLUS, kVkOemPlus},
        {SDLK_COMMA, kVkOemComma},
        {SDLK_MINUS, kVkOemMinus},
        {SDLK_PERIOD, kVkOemPeriod},
        {SDLK_SLASH, kVkOem2},
        {SDLK_BACKQUOTE, kVkOem3},
        {SDLK_LEFTBRACKET, kVkOem4},
        {SDLK_BACKSLASH, kVkOem5},
        {SDLK_RIGHTBRACKET, kVkOem6},
        {SDLK_QUOTE, kVkOem7},
    };
    return keys;
}

// Keys that SDL numbers in runs: the letters, digits, keypad digits and function keys.
int runKey(SDL_Keycode key) {
    // SDL's letter keycodes are lower case and the results are capitals: SDLK_c gives 'A' + 2,
    // which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // SDL numbers keypad 0 after keypad 9, so 0 needs its own test; keypad 3 gives kVkNumpad0 + 1
    // + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kVkNumpad0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0) return kVkNumpad0;
    if (key >= SDLK_F1 && key <= SDLK_F12) return kVkF1 + (key - SDLK_F1);
    // SDL's F13 does not directly follow F12, hence a second run: F14 gives kVkF1 + 13.
    if (key >= SDLK_F13 && key <= SDLK_F24) return kVkF1 + 12 + (key - SDLK_F13);
    return 0;
}

int keyByPlace(SDL_Scancode place) {
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return 'A' + (place - SDL_SCANCODE_A);
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return '1' + (place - SDL_SCANCODE_1);
    if (place == SDL_SCANCODE_0) return '0';
    if (place == SDL_SCANCODE_NONUSBACKSLASH) return kVkOem102;
    return 0;
}

}  // namespace

int virtualKeyOfSdlKey(const SDL_Keysym& key) {
    // Tested before the symbol, since some layouts put a backslash on this extra key and the table
    // would then answer kVkOem5.
    if (key.scancode == SDL_SCANCODE_NONUSBACKSLASH) return kVkOem102;
    if (const int run = runKey(key.sym)) return run;
    const auto named = namedKeys().find(key.sym);
    if (named != namedKeys().end()) return named->second;
    // Reached, for example, by a Cyrillic letter: the key at the US F place gives 'A' + 5, which
    // is 'F'.
    return keyByPlace(key.scancode);
}
