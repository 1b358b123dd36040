#pragma once

#include <string>

#include "engine/WindowState.h"
#include "shell/ShellGame.h"

// The game as the program entry starts it, in this order, then runs it.
class TPlayerGame : public TShellGame {
public:
    // programFile: the player's own file, the game when insideProgram is set.
    virtual bool setGameFile(TWindowState& window, const std::string& fileName, bool insideProgram,
                             const std::string& programFile) = 0;
    // Makes the window and the renderer's device and loads the game.
    virtual bool initialize(const std::string& language) = 0;
    // The intro; false when the player quit during it.
    virtual bool startGame(bool playIntro) = 0;
    virtual void enterFirstScreen() = 0;
    virtual void runStartAction() = 0;
    // The game's "GameHoldTime" in ms; -1 when it has none.
    virtual int holdTime() = 0;
};
