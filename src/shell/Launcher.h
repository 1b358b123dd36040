#pragma once

#include "shell/LauncherModel.h"
#include "shell/StartSettings.h"

// Shows the launcher "Readyport" over the games below the current directory, preset from
// settings. On Play the choices go into settings and the answer is true; it is false when the
// user leaves the launcher otherwise or no window can be opened (logged).
bool runLauncher(TStartSettings& settings);

// The choices of a launcher that ended with Play, taken over into settings: intro, window
// mode, renderer and game file, and the language when the game offered its own.
void takeLauncherChoices(const TLauncherModel& launcher, TStartSettings& settings);
