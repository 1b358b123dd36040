#pragma once

#include <memory>

#include "platform/window/MessageQueue.h"
#include "platform/window/SdlDisplayModes.h"
#include "platform/window/SdlMessageBox.h"
#include "platform/window/SdlSystemCursor.h"
#include "shell/GameWindowProcedure.h"
#include "shell/PlayerServices.h"
#include "shell/ShellInput.h"
#include "shell/StartDirectories.h"

class TPlayerMovies;
class TPlayerRenderer;
class TShellPlatform;

// The program entry's services on the desktop: SDL's windows, boxes and display modes, the
// directories of the run, the launcher and the game controller. Its end deletes the run's
// temporary files.
class TDesktopServices : public TPlayerServices {
public:
    TDesktopServices();
    ~TDesktopServices() override;

    bool mountProgramFile(const std::string& programFile) override;
    std::string readConfigIni(bool& playIntro, std::string& language) override;
    bool runLauncher(TStartSettings& settings) override;
    void useTemporaryDirectory(const TStartSettings& settings) override;
    void makeRenderer(TRendererMode mode, TWindowState& window) override;
    std::unique_ptr<TPlayerGame> makeGame() override;
    void showError(const std::string& text) override;
    int runMainLoop(TPlayerGame& game, int holdTime) override;
    void shutdown() override;

private:
    TStartDirectories directories_;
    TMessageQueue queue_;
    TShellInput input_;
    TSdlMessageBox boxes_;
    TSdlDisplayModes modes_;
    TSdlSystemCursor cursor_;
    std::unique_ptr<TGameWindowProcedure> procedure_;
    std::unique_ptr<TShellPlatform> platform_;
    std::unique_ptr<TPlayerMovies> movies_;
    std::unique_ptr<TPlayerRenderer> renderer_;
};
