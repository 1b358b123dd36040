#pragma once

#include <memory>
#include <string>

#include "shell/StartSettings.h"

class TPlayerGame;
struct TWindowState;

// What the program entry's steps are done with: the program file, the settings' sources, the
// renderer, the game, the boxes, the main loop and the shutdown.
class TPlayerServices {
public:
    virtual ~TPlayerServices() = default;

    // The player's own file; true when a game is appended to it.
    virtual bool mountProgramFile(const std::string& programFile) = 0;
    // The start line of "config.ini"; "" when it is missing or faulty.
    virtual std::string readConfigIni(bool& playIntro, std::string& language) = 0;
    // True when the launcher ended with Play; its choices are then in settings.
    virtual bool runLauncher(TStartSettings& settings) = 0;
    // The temporary directory of the settings.
    virtual void useTemporaryDirectory(const TStartSettings& settings) = 0;
    // Makes the renderer of the mode current (not yet initialised), for the game window that
    // window (borrowed, for the run) describes.
    virtual void makeRenderer(TRendererMode mode, TWindowState& window) = 0;
    virtual std::unique_ptr<TPlayerGame> makeGame() = 0;
    virtual void showError(const std::string& text) = 0;
    // Runs the main loop over the game: 0, or -1 when the message queue failed.
    virtual int runMainLoop(TPlayerGame& game, int holdTime) = 0;
    // After the game is gone: the renderer is cleaned up and destroyed, the display mode
    // restored and the quit message posted.
    virtual void shutdown() = 0;
};
