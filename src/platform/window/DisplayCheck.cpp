#include "platform/window/DisplayCheck.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "base/Log.h"

namespace {

// SDL falls back to windows that no one sees when there is no display; the player takes them
// only when asked for by name (SDL_VIDEODRIVER).
bool isDisplayDriver(const char* driver) {
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

bool openDisplay() {
    // Without capture, a drag that leaves the window sends no positions outside it, as the
    // window system does; SDL's capture would report negative ones.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logPrintf("openDisplay: no display: %s\n", SDL_GetError());
        return false;
    }
    if (isDisplayDriver(SDL_GetCurrentVideoDriver())) return true;
    logPrintf("openDisplay: no display: only the %s driver\n", SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

bool checkDisplay(std::FILE* stream) {
    if (openDisplay()) return true;
    std::fprintf(stream, "%s\n", kNoDisplayMessage);
    std::fflush(stream);
    return false;
}
