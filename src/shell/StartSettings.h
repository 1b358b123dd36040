#pragma once

#include <string>

// How the player starts: from the command line, "config.ini" or the launcher.
struct TStartSettings {
    int rendererMode = 2;  // 1 DirectDraw, 2 OpenGL, 3 Direct3D 9 ("-dd" is taken as 3)
    bool fullScreen = true;
    bool playIntro = true;
    bool showLauncher = true;
    bool gameInsideExe = false;
    std::string language;  // "" = the game's default
    std::string tempPath;  // "" = the base directory followed by "tmp"
    std::string gameFile;  // verbatim
};
