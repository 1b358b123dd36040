#pragma once

#include <string>
#include <vector>

#include "platform/dialog/LauncherForm.h"

// What the user did in one frame of a dialog.
enum class TDialogAction { None, SelectGame, Play, Info, Exit };

struct TDialogClick {
    TDialogAction action = TDialogAction::None;
    int index = -1;  // the game chosen, for SelectGame
};

// Draws the launcher's controls over the whole window inside an ImGui frame. Radio buttons,
// check boxes and the language list change controls at once; the rest is answered.
TDialogClick drawLauncherPanel(TLauncherControls& controls);
// Draws the description lines and the "Close" button; true when it was clicked.
bool drawDescriptionPanel(const std::vector<std::string>& lines);
