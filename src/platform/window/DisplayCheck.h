#pragma once

#include <cstdio>

// What the player writes, as one line on stderr, and the status it ends with, when it is
// started where no display can be opened.
constexpr const char* kNoDisplayMessage =
    "No display: the player needs a graphical display, and neither DISPLAY (X11) nor WAYLAND_DISPLAY names "
    "one "
    "that can be opened.";
constexpr int kNoDisplayExitStatus = 1;

// Opens the connection to the display, once: it then stays open until the process ends, since
// closing it would unload the display's drivers under any context or window still about.
// False, with a log line, where there is no display (no server, or only SDL's windows that no
// one sees, unless SDL_VIDEODRIVER asks for them by name).
bool openDisplay();

// For the program entry: true when a display can be opened; otherwise kNoDisplayMessage and a
// line end go to stream (borrowed) and the answer is false.
bool checkDisplay(std::FILE* stream = stderr);
