/*
 * Owns the game controller and offers it in two roles: the start steps that the program entry
 * takes in order, and the input, tick and frame calls made while the game runs.
 */
#pragma once

#include <memory>

#include "shell/PlayerGame.h"

class TGame;

// The game controller as the program entry drives it.
class TRunningGame : public TPlayerGame {
public:
    explicit TRunningGame(std::unique_ptr<TGame> game);
    // TGame is incomplete here, so the destructor is defined where the full type is known.
    ~TRunningGame() override;

    bool setGameFile(TWindowState& window, const std::string& fileName, bool insideProgram,
                     const std::string& programFile) override;
    bool initialize(const std::string& language) override;
    bool startGame(bool playIntro) override;
    void enterFirstScreen() override;
    void runStartAction() override;
    int holdTime() override;

    void dispatchMouseEvent(std::uint32_t message, int x, int y) override;
    void onKeyUp(int keyCode) override;
    bool resize(int width, int height) override;
    void onGraphEvent(std::int32_t lParam) override;
    void updateScreenRect() override;
    void tick() override;
    void renderFrame() override;
    bool isQuitRequested() const override;

private:
    // Must not be null: every call except updateScreenRect goes through it.
    std::unique_ptr<TGame> game_;
};
