#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "support/TempDir.h"
#include "tools/DemoGame.h"

namespace {

struct TRun {
    int status;  // the exit status, -1 on a signal
    std::string output;
};

// Runs the player in dir with the arguments, its output in dir's "output.txt".
TRun runPlayer(const TTempDir& dir, std::vector<std::string> arguments) {
    const std::string output = dir.file("output.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(PLAYER_PROGRAM)};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::chdir(dir.path().c_str()) == 0 && std::freopen(output.c_str(), "w", stdout) != nullptr &&
            ::dup2(::fileno(stdout), STDERR_FILENO) >= 0)
            ::execv(PLAYER_PROGRAM, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return {-1, ""};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("output.txt")};
}

TEST(PlayerProgramTest, TheStatusSaysWhetherTheGameLoads) {
    TTempDir dir;
    TKorvantineAdventure game;
    TDemoGame(dir.path()).build(game);
    ASSERT_TRUE(writeGameFile(game, dir.file("good.kvd")));
    dir.write("empty.kvd", "");

    const TRun good = runPlayer(dir, {"-gl", "-w", "good.kvd"});
    EXPECT_EQ(good.status, 0) << good.output;
    const TRun empty = runPlayer(dir, {"-gl", "-w", "empty.kvd"});
    EXPECT_NE(empty.status, 0) << empty.output;
    EXPECT_NE(empty.output.find(
                  "game: does not load: XML Error line 1: the file ends; expected KorvantineAdventure"),
              std::string::npos)
        << empty.output;
}

// The temporary directory exists before any game is opened: the default one in the current
// directory, private to the user, and it stays for the next run (the game itself is missing).
TEST(PlayerProgramTest, StartingMakesThePrivateTemporaryDirectory) {
    TTempDir dir;
    EXPECT_EQ(runPlayer(dir, {"-gl", "-w", "missing.kvn"}).status, 1);
    struct stat status;
    ASSERT_EQ(::lstat(dir.file("tmp").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A shared temporary path gets a private directory for the run, gone at its end.
TEST(PlayerProgramTest, ASharedTemporaryPathIsLeftAsItWas) {
    TTempDir dir;
    ASSERT_EQ(::mkdir(dir.file("shared").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dir.file("shared").c_str(), 01777), 0);
    EXPECT_EQ(runPlayer(dir, {"-gl", "-w", "-t", dir.file("shared"), "missing.kvn"}).status, 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("shared")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("tmp")));
}

}  // namespace
