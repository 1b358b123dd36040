#pragma once

#include <string>
#include <vector>

// The controls of the launcher as the window shows them; the window writes the user's
// clicks on radio buttons, check boxes and the language list straight back.
struct TLauncherControls {
    bool openGL = false;    // renderer radio "OpenGL"
    bool direct3D = false;  // renderer radio "Direct3D"
    bool windowed = false;  // "Windowed" when set, else "Fullscreen"
    bool playIntro = false;
    bool writeLogFile = false;
    std::vector<std::string> games;  // names as found on disk, in the order shown
    int gameSelection = -1;          // -1: none
    std::vector<std::string> languages;
    int languageSelection = -1;
};

// The launcher's logic behind the window: the controls and the handlers of the list
// notification and the three buttons.
class TLauncherForm {
public:
    virtual ~TLauncherForm() = default;
    virtual TLauncherControls& controls() = 0;
    // The game list's selection changed to index.
    virtual void selectGame(int index) = 0;
    virtual void play() = 0;
    virtual void info() = 0;
    // "Exit", Escape and the close box.
    virtual void exit() = 0;
};
