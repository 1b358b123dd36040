/*
 * Checks that the passwords and the key constant can be set through environment variables, by
 * running this test program again as a child process with those variables set, and that the
 * built-in passwords differ where they must.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/FileSecrets.h"

namespace {

// Run again by the test below with settings in the environment; skipped in the ordinary run.
TEST(FileSecretsFromEnvironmentTest, EnvironmentOverridesTheBuiltSettings) {
    if (std::getenv("PLAYER_TEST_SETTINGS") == nullptr) GTEST_SKIP() << "run by the test below";
    EXPECT_EQ(gameArchivePassword(), "env-game");
    EXPECT_EQ(dataMemberPassword(), "env-data");
    EXPECT_EQ(saveGamePassword(), "env-save");
    EXPECT_EQ(keyConstant(), 7);
}

TEST(FileSecretsTest, SettingsAreReadFromTheEnvironmentAtStart) {
    // The filter selects just the environment test, so the child does not start itself again. The
    // first variable keeps that test from being skipped, and its failure shows as a nonzero exit
    // status.
    const std::string command =
        "PLAYER_TEST_SETTINGS=1 PLAYER_GAME_ARCHIVE_PASSWORD=env-game PLAYER_DATA_MEMBER_PASSWORD=env-data "
        "PLAYER_SAVE_GAME_PASSWORD=env-save PLAYER_KEY_CONSTANT=7 " +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        " --gtest_filter=FileSecretsFromEnvironmentTest.* >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(FileSecretsTest, BuiltSettingsGiveDistinctPasswords) {
    EXPECT_FALSE(gameArchivePassword().empty());
    EXPECT_NE(gameArchivePassword(), saveGamePassword());
    EXPECT_NE(dataMemberPassword(), saveGamePassword());
}

}  // namespace
