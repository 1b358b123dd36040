/*
 * Adapts the owned game controller to the calls of the program entry, the window procedure and the
 * main loop. Most calls pass straight through. The hold time is read from the game's data, graph
 * events go to the game's sound manager, and window moves go to the current renderer without
 * involving the game.
 */
#include "shell/RunningGame.h"

#include "engine/Game.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "schema/XmlIds.h"

TRunningGame::TRunningGame(std::unique_ptr<TGame> game) : game_(std::move(game)) {}

TRunningGame::~TRunningGame() = default;

bool TRunningGame::setGameFile(TWindowState& window, const std::string& fileName, bool insideProgram,
                               const std::string& programFile) {
    return game_->setGameFile(window, fileName, insideProgram, programFile);
}

bool TRunningGame::initialize(const std::string& language) {
    return game_->initialize(language);
}

bool TRunningGame::startGame(bool playIntro) {
    return game_->startGame(playIntro);
}

void TRunningGame::enterFirstScreen() {
    game_->enterFirstScreen();
}

void TRunningGame::runStartAction() {
    game_->runStartAction();
}

int TRunningGame::holdTime() {
    // Read from the root of the game's data at each call; nothing is cached here.
    return game_->getGameData().getRoot().getInt(XmlId::GameHoldTime);
}

void TRunningGame::dispatchMouseEvent(std::uint32_t message, int x, int y) {
    game_->dispatchMouseEvent(message, x, y);
}

void TRunningGame::onKeyUp(int keyCode) {
    game_->onKeyUp(keyCode);
}

bool TRunningGame::resize(int width, int height) {
    return game_->resize(width, height);
}

void TRunningGame::onGraphEvent(std::int32_t lParam) {
    if (TSoundManager* sounds = game_->getSoundManager()) sounds->onGraphEvent(lParam);
}

void TRunningGame::updateScreenRect() {
    // The renderer comes from the graphics context, so a move while none is current does nothing.
    if (TGraphics* renderer = TGraphicsContext::get().getCurrent()) renderer->updateScreenRect();
}

void TRunningGame::tick() {
    game_->tick();
}

void TRunningGame::renderFrame() {
    game_->renderFrame();
}

bool TRunningGame::isQuitRequested() const {
    return game_->isQuitRequested();
}
