/*
 * Writes a demo game and an empty file into a temporary directory, runs the player on each through
 * the shell, and expects exit status 0 for the game and a nonzero status with the load error in
 * the output for the empty file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "support/TempDir.h"
#include "tools/DemoGame.h"

namespace {

struct TRun {
    int status;
    std::string output;
};

// Runs the player in dir on the game file, as the start line "-gl -w GAME" names it.
TRun runPlayer(const TTempDir& dir, const std::string& game) {
    const std::string command =
        "cd '" + dir.path() + "' && '" PLAYER_PROGRAM "' -gl -w " + game + " > output.txt 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns once the command has ended, so output.txt can be read here. Its result
    // is a wait status from which the exit code is unpacked, or -1 without a normal exit.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("output.txt")};
}

TEST(PlayerExitTest, TheStatusSaysWhetherTheGameLoads) {
    TTempDir dir;
    TKorvantineAdventure game;
    TDemoGame(dir.path()).build(game);
    ASSERT_TRUE(writeGameFile(game, dir.file("good.kvd")));
    dir.write("empty.kvd", "");

    const TRun good = runPlayer(dir, "good.kvd");
    EXPECT_EQ(good.status, 0) << good.output;
    const TRun empty = runPlayer(dir, "empty.kvd");
    EXPECT_NE(empty.status, 0) << empty.output;
    EXPECT_NE(empty.output.find(
                  "game: does not load: XML Error line 1: the file ends; expected KorvantineAdventure"),
              std::string::npos)
        << empty.output;
}

}  // namespace
