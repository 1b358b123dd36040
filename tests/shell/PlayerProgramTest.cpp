#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Runs the player in directory with the arguments; answers its exit status (-1 on a signal).
int runPlayer(const std::string& directory, std::vector<std::string> arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(PLAYER_PROGRAM)};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::chdir(directory.c_str()) == 0 && std::freopen("/dev/null", "w", stdout) != nullptr)
            ::execv(PLAYER_PROGRAM, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The temporary directory exists before any game is opened: the default one in the current
// directory, private to the user, and it stays for the next run.
TEST(PlayerProgramTest, StartingMakesThePrivateTemporaryDirectory) {
    TTempDir dir;
    EXPECT_EQ(runPlayer(dir.path(), {"-gl", "-w", "missing.kvn"}), 0);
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
    EXPECT_EQ(runPlayer(dir.path(), {"-gl", "-w", "-t", dir.file("shared"), "missing.kvn"}), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("shared")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("tmp")));
}

}  // namespace
