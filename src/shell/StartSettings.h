#pragma once

#include <string>

// The renderer a game runs on, numbered as the start settings number them.
enum class TRendererMode {
    kDirectDraw = 1,  // no longer offered: "-dd" is taken as Direct3D 9
    kOpenGl = 2,
    kDirect3D9 = 3,
};

// How the player starts: from the command line, "config.ini" or the launcher.
struct TStartSettings {
    TRendererMode rendererMode = TRendererMode::kOpenGl;
    bool fullScreen = true;
    bool playIntro = true;
    bool showLauncher = true;
    bool gameInsideExe = false;
    std::string language;  // "" = the game's default
    std::string tempPath;  // "" = the base directory followed by "tmp"
    std::string gameFile;  // verbatim
};
