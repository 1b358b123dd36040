#pragma once

#include <SDL.h>

// The virtual-key code of an SDL key: by the key's symbol in the current layout where it has
// one the window system knows, else by the key's place on a US keyboard (letters and digits of
// layouts without Latin letters). 0 for a key with no virtual-key code.
int virtualKeyOfSdlKey(const SDL_Keysym& key);
