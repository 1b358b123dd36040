/*
 * Builds the parts of a desktop run, connects them and takes them down again. makeRenderer has to
 * run before makeGame and runMainLoop, which use its objects without a null test.
 */
#include "shell/DesktopServices.h"

#include "engine/Game.h"
#include "files/ComposedFiles.h"
#include "files/FileSecrets.h"
#include "shell/ConfigIni.h"
#include "shell/GameConstruction.h"
#include "shell/Launcher.h"
#include "shell/MainLoop.h"
#include "shell/PlayerMovies.h"
#include "shell/PlayerRenderer.h"
#include "shell/RunningGame.h"
#include "shell/ShellPlatform.h"

// Defined here because the header only forward-declares some of the types its unique pointers
// hold.
TDesktopServices::TDesktopServices() = default;

// The renderer goes before the window it draws in.
TDesktopServices::~TDesktopServices() {
    renderer_.reset();
    platform_.reset();
}

bool TDesktopServices::mountProgramFile(const std::string& programFile) {
    return mountComposedFile(TFilePath(programFile), gameArchivePassword());
}

std::string TDesktopServices::readConfigIni(bool& playIntro, std::string& language) {
    // The leading :: picks the free function; without it the method would call itself.
    return ::readConfigIni(playIntro, language);
}

bool TDesktopServices::runLauncher(TStartSettings& settings) {
    return ::runLauncher(settings);
}

void TDesktopServices::useTemporaryDirectory(const TStartSettings& settings) {
    directories_.useSettings(settings);
}

void TDesktopServices::makeRenderer(TRendererMode mode, TWindowState& window) {
    // The order matters: the platform takes the procedure, and the movies and the renderer take
    // the platform.
    procedure_ = std::make_unique<TGameWindowProcedure>(window, input_);
    platform_ = std::make_unique<TShellPlatform>(queue_, *procedure_, boxes_, modes_, cursor_, mode);
    movies_ = std::make_unique<TPlayerMovies>(queue_, *platform_, mode, *procedure_);
    // These values apply if getCurrentMode leaves the mode unfilled.
    TDisplayMode desktop{1920, 1080, 32, 60};
    modes_.getCurrentMode(desktop);
    renderer_ = std::make_unique<TPlayerRenderer>(mode, *platform_, boxes_, desktop.width, desktop.height);
}

std::unique_ptr<TPlayerGame> TDesktopServices::makeGame() {
    auto game = std::make_unique<TRunningGame>(makeGameController(*platform_, movies_->parts()));
    // The procedure gets a plain pointer while the caller owns the game, so shutdown must clear it
    // before the game is destroyed.
    procedure_->setGame(game.get());
    return game;
}

void TDesktopServices::showError(const std::string& text) {
    boxes_.show(text, "Error", kMbOk | kMbIconError);
}

int TDesktopServices::runMainLoop(TPlayerGame& game, int holdTime) {
    input_.holdTime = holdTime;
    return TMainLoop(queue_, input_, *procedure_->getWindowState(), game).run();
}

void TDesktopServices::shutdown() {
    // The tests let shutdown run even when makeRenderer was not called.
    if (procedure_) procedure_->setGame(nullptr);
    if (movies_) movies_->forgetMovie();
    renderer_.reset();
    modes_.restoreMode();
    queue_.postQuit(0);
}
