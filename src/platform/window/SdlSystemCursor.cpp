#include "platform/window/SdlSystemCursor.h"

#include <SDL.h>

int TSdlSystemCursor::showCursor(bool show) {
    count_ += show ? 1 : -1;
    // SDL keeps the state before its display is open too, and applies it to the windows.
    SDL_ShowCursor(count_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return count_;
}

bool TSdlSystemCursor::isShown() const {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}
