#pragma once

#include <memory>
#include <string>

#include "engine/WindowState.h"
#include "shell/StartSettings.h"

class TPlayerGame;
class TPlayerServices;

// The program entry's start-up, main loop and shutdown, in named steps over its services.
class TPlayer {
public:
    // services is borrowed.
    explicit TPlayer(TPlayerServices& services);
    ~TPlayer();

    // Runs the player for the start line (the arguments joined with one blank) and its own
    // file: 0 after an orderly shutdown, -1 on an early exit.
    int run(const std::string& commandLine, const std::string& programFile);

    const TStartSettings& getSettings() const { return settings_; }

private:
    void probeProgramFile(const std::string& programFile);
    void readStartLine(const std::string& commandLine);
    bool needsLauncher() const;
    // False when the launcher ended otherwise than with Play.
    bool chooseInLauncher();
    bool createGame(const std::string& programFile);
    // False when the game did not start (the main loop is then skipped).
    bool startGame();
    int runGame(bool started);
    void shutdownPlayer();

    TPlayerServices& services_;
    TStartSettings settings_;
    TWindowState windowState_;
    std::unique_ptr<TPlayerGame> game_;
};
