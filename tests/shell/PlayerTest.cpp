/*
 * Drives TPlayer::run with scripted services and checks which start-up steps it takes, in what
 * order and with what result. The services and the game they make append to one shared list, so
 * calls on both appear there in sequence. A test sets the answers, runs the player on a start line
 * and a program path, then compares the whole list or single positions in it. An extra step such
 * as reading config.ini moves the later positions up by one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingPlayerGame.h"
#include "shell/Player.h"
#include "shell/PlayerServices.h"

namespace {

// Services that record each step, with scripted answers.
class TRecordingServices : public TPlayerServices {
public:
    bool mountProgramFile(const std::string& programFile) override {
        calls.push_back("mount " + programFile);
        return gameAppended;
    }
    // Turns the intro off, so a run that reads config.ini records "startGame" and one that does
    // not records "startGame intro".
    std::string readConfigIni(bool& playIntro, std::string& language) override {
        calls.push_back("config.ini");
        playIntro = false;
        language = configLanguage;
        return configLine;
    }
    // When the launcher is left without playing, the settings stay untouched and false ends the
    // run.
    bool runLauncher(TStartSettings& settings) override {
        calls.push_back("launcher");
        if (!launcherPlays) return false;
        settings.gameFile = "chosen.kvn";
        settings.rendererMode = TRendererMode::kDirect3D9;
        return true;
    }
    void useTemporaryDirectory(const TStartSettings& settings) override {
        calls.push_back("temporary " + settings.tempPath);
    }
    void makeRenderer(TRendererMode mode, TWindowState&) override {
        calls.push_back("renderer " + std::to_string(int(mode)));
    }
    // The game writes into this object's list, so the services must outlive it. The answers are
    // copied here, so a test has to set them before run().
    std::unique_ptr<TPlayerGame> makeGame() override {
        calls.push_back("game");
        auto made = std::make_unique<TRecordingPlayerGame>(calls);
        made->gameFileOpens = gameFileOpens;
        made->initializes = initializes;
        made->starts = starts;
        return made;
    }
    void showError(const std::string& text) override { calls.push_back("box " + text); }
    int runMainLoop(TPlayerGame&, int holdTime) override {
        calls.push_back("loop " + std::to_string(holdTime));
        return loopResult;
    }
    void shutdown() override { calls.push_back("shutdown"); }

    std::vector<std::string> calls;
    bool gameAppended = false;
    std::string configLine;
    std::string configLanguage;
    bool launcherPlays = true;
    bool gameFileOpens = true;
    bool initializes = true;
    bool starts = true;
    int loopResult = 0;
};

using TCalls = std::vector<std::string>;

TEST(PlayerTest, TheStepsRunInOrder) {
    TRecordingServices services;
    TPlayer player(services);
    // The line names a game, so config.ini is not read: the language stays empty ("initialize "
    // ends in a space) and the intro stays on. The 600 in "loop 600" is the recording game's hold
    // time.
    EXPECT_EQ(player.run("-gl -w -t /t game.kvd", "/p"), 0);
    EXPECT_EQ(services.calls,
              (TCalls{"mount /p", "temporary /t", "renderer 2", "game", "setGameFile game.kvd", "initialize ",
                      "startGame intro", "enterFirstScreen", "runStartAction", "holdTime", "loop 600",
                      "shutdown"}));
    EXPECT_FALSE(player.getSettings().fullScreen);
}

TEST(PlayerTest, AnEmptyLineIsTakenFromConfigIni) {
    TRecordingServices services;
    services.configLine = "-d3d -f demo.kvn";
    services.configLanguage = "Deutsch";
    TPlayer player(services);
    // The line from config.ini names a game, so no launcher appears: mount, config.ini, temporary,
    // renderer at 3, game, setGameFile, initialize at 6, startGame at 7.
    EXPECT_EQ(player.run("", "/p"), 0);
    EXPECT_EQ(services.calls.at(1), "config.ini");
    EXPECT_EQ(services.calls.at(3), "renderer 3");
    EXPECT_EQ(services.calls.at(6), "initialize Deutsch");
    EXPECT_EQ(services.calls.at(7), "startGame");
}

TEST(PlayerTest, AGameInTheProgramFileStartsInFullScreenOnDirect3D) {
    TRecordingServices services;
    services.gameAppended = true;
    TPlayer player(services);
    EXPECT_EQ(player.run("", "/p"), 0);
    EXPECT_EQ(services.calls.at(3), "renderer 3");
    // Two spaces, because the file name between "setGameFile " and " inside /p" is empty.
    EXPECT_EQ(services.calls.at(5), "setGameFile  inside /p");
    EXPECT_TRUE(player.getSettings().fullScreen);
}

TEST(PlayerTest, TheLauncherChoosesWhenTheLineNamesNoGame) {
    TRecordingServices services;
    TPlayer player(services);
    EXPECT_EQ(player.run("", "/p"), 0);
    // The launcher comes between config.ini and the temporary directory, which moves setGameFile
    // from 5 to 6.
    EXPECT_EQ(services.calls.at(2), "launcher");
    EXPECT_EQ(services.calls.at(6), "setGameFile chosen.kvn");

    TRecordingServices leaving;
    leaving.launcherPlays = false;
    // Leaving the launcher returns -1 before a renderer or game is made, and the list ends there
    // without a shutdown.
    EXPECT_EQ(TPlayer(leaving).run("", "/p"), -1);
    EXPECT_EQ(leaving.calls, (TCalls{"mount /p", "config.ini", "launcher"}));
}

TEST(PlayerTest, AGameFileThatDoesNotOpenIsAnErrorBox) {
    TRecordingServices services;
    services.gameFileOpens = false;
    // This failure comes after the renderer and the game are made, so shutdown still runs although
    // the result is -1. Without -t the temporary path is empty.
    EXPECT_EQ(TPlayer(services).run("-gl -w bad.kvn", "/p"), -1);
    EXPECT_EQ(services.calls, (TCalls{"mount /p", "temporary ", "renderer 2", "game", "setGameFile bad.kvn",
                                      "box Error initializing game! (bad.kvn)", "shutdown"}));
}

// A game that does not start skips the loop, but the hold time is read and the player shuts
// down in order.
TEST(PlayerTest, AFailedStartShutsDownInOrder) {
    // The first round fails in initialize; the second passes it and fails in startGame. Both
    // return 0.
    for (const bool initializes : {false, true}) {
        TRecordingServices services;
        services.initializes = initializes;
        services.starts = false;
        EXPECT_EQ(TPlayer(services).run("-gl -w game.kvd", "/p"), 0);
        const TCalls& calls = services.calls;
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.at(calls.size() - 2), "holdTime");
        EXPECT_EQ(calls.back(), "shutdown");
    }
}

TEST(PlayerTest, AFailingMessageQueueStillShutsDown) {
    TRecordingServices services;
    services.loopResult = -1;
    EXPECT_EQ(TPlayer(services).run("-gl -w game.kvd", "/p"), -1);
    EXPECT_EQ(services.calls.back(), "shutdown");
}

}  // namespace
