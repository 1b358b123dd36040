/*
 * Provides a game for tests that records calls as text instead of playing. Each entry holds the
 * call's name or message number and its main arguments, in a list owned by the test, which can mix
 * in entries of its own. Public fields set the answers, and the defaults let a start succeed.
 */
#pragma once

#include <string>
#include <vector>

#include "shell/PlayerGame.h"

// A game that writes every call it gets into a list, with scripted start-up answers.
class TRecordingPlayerGame : public TPlayerGame {
public:
    // Keeps a reference, not a copy: the list must outlive the game.
    explicit TRecordingPlayerGame(std::vector<std::string>& calls) : calls_(calls) {}

    bool setGameFile(TWindowState&, const std::string& fileName, bool insideProgram,
                     const std::string& programFile) override {
        // The program file is recorded only for a game inside it: "setGameFile a.kvn" against
        // "setGameFile a.kvn inside /p".
        calls_.push_back("setGameFile " + fileName + (insideProgram ? " inside " + programFile : ""));
        return gameFileOpens;
    }
    bool initialize(const std::string& language) override {
        calls_.push_back("initialize " + language);
        return initializes;
    }
    bool startGame(bool playIntro) override {
        calls_.push_back(playIntro ? "startGame intro" : "startGame");
        return starts;
    }
    void enterFirstScreen() override { calls_.push_back("enterFirstScreen"); }
    void runStartAction() override { calls_.push_back("runStartAction"); }
    int holdTime() override {
        calls_.push_back("holdTime");
        return hold;
    }

    // The message is written as a decimal number, so message 514 at 3, 7 becomes "514 3,7".
    void dispatchMouseEvent(std::uint32_t message, int x, int y) override {
        calls_.push_back(std::to_string(message) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void onKeyUp(int keyCode) override { calls_.push_back("keyUp " + std::to_string(keyCode)); }
    bool resize(int width, int height) override {
        calls_.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    void onGraphEvent(std::int32_t lParam) override {
        calls_.push_back("graphEvent " + std::to_string(lParam));
    }
    void updateScreenRect() override { calls_.push_back("updateScreenRect"); }
    void tick() override { calls_.push_back("tick"); }
    void renderFrame() override { calls_.push_back("render"); }
    // Answers without adding an entry, so polling it does not change the recorded list.
    bool isQuitRequested() const override { return quitRequested; }

    bool gameFileOpens = true;
    bool initializes = true;
    bool starts = true;
    // Returned by holdTime(), whose entry in the list does not show the number.
    int hold = 600;
    bool quitRequested = false;

private:
    std::vector<std::string>& calls_;
};
