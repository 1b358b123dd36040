/*
 * Takes the player from settings to shutdown. The settings are filled in layers, by the program
 * file's probe, the start line and then the launcher, where a later layer can replace what an
 * earlier one set. The temporary directory and renderer follow once the settings are complete,
 * then the game is made, started and run. From createGame on, each return destroys the game and
 * then shuts the services down.
 */
#include "shell/Player.h"

#include "shell/CommandLine.h"
#include "shell/PlayerGame.h"
#include "shell/PlayerServices.h"

TPlayer::TPlayer(TPlayerServices& services) : services_(services) {}

// Defined here because destroying the unique_ptr needs the complete TPlayerGame, which the header
// only declares.
TPlayer::~TPlayer() = default;

int TPlayer::run(const std::string& commandLine, const std::string& programFile) {
    probeProgramFile(programFile);
    readStartLine(commandLine);
    if (needsLauncher() && !chooseInLauncher()) return -1;
    services_.useTemporaryDirectory(settings_);
    services_.makeRenderer(settings_.rendererMode, windowState_);
    if (!createGame(programFile)) return -1;
    return runGame(startGame());
}

void TPlayer::probeProgramFile(const std::string& programFile) {
    if (!services_.mountProgramFile(programFile)) return;
    settings_.rendererMode = TRendererMode::kDirect3D9;
    settings_.fullScreen = true;
    settings_.showLauncher = false;
    settings_.gameInsideExe = true;
}

void TPlayer::readStartLine(const std::string& commandLine) {
    std::string line = commandLine;
    // The configuration is read only when there are no arguments, and its line is then parsed just
    // as they would be.
    if (line.empty()) line = services_.readConfigIni(settings_.playIntro, settings_.language);
    if (!line.empty()) parseCommandLine(line, settings_);
}

bool TPlayer::needsLauncher() const {
    // Without a game file or an appended game there is nothing to start, so the launcher runs even
    // when showLauncher is false.
    return settings_.showLauncher || (settings_.gameFile.empty() && !settings_.gameInsideExe);
}

bool TPlayer::chooseInLauncher() {
    return services_.runLauncher(settings_);
}

bool TPlayer::createGame(const std::string& programFile) {
    game_ = services_.makeGame();
    // A game that was not made and a game file that was refused end in the same error below.
    if (game_ && game_->setGameFile(windowState_, settings_.gameFile, settings_.gameInsideExe, programFile))
        return true;
    services_.showError("Error initializing game! (" + settings_.gameFile + ")");
    game_.reset();
    services_.shutdown();
    return false;
}

bool TPlayer::startGame() {
    windowState_.fullScreen = settings_.fullScreen;
    windowState_.window = nullptr;
    if (!game_->initialize(settings_.language) || !game_->startGame(settings_.playIntro)) return false;
    game_->enterFirstScreen();
    game_->runStartAction();
    return true;
}

int TPlayer::runGame(bool started) {
    const int holdTime = game_->holdTime();
    // A game that did not start skips the loop and gives 0, not -1; both ways pass through the
    // shutdown.
    const int result = started ? services_.runMainLoop(*game_, holdTime) : 0;
    shutdownPlayer();
    return result;
}

void TPlayer::shutdownPlayer() {
    // The game goes first, so its destructor runs before the services shut down.
    game_.reset();
    services_.shutdown();
}
