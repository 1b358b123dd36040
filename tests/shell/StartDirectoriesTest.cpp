#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/Directories.h"
#include "files/File.h"
#include "shell/StartDirectories.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

mode_t modeOf(const std::string& name) {
    struct stat status = {};
    ::lstat(name.c_str(), &status);
    return status.st_mode;
}

// Each case runs in a current directory of its own, as the player does from its game folder.
class StartDirectoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        resetDirectories();
    }
    void TearDown() override {
        resetDirectories();
        std::filesystem::current_path(previous_);
    }

    // Starts with tempPath, makes one temporary file (and, when asked, one that is not
    // listed for deletion), and answers the temporary directory used; at the end of the run
    // the listed file must be gone.
    std::string runWith(const std::string& tempPath, bool leaveUnlisted = false) {
        std::string used;
        std::string made;
        {
            TStartDirectories directories;
            TStartSettings settings;
            settings.tempPath = tempPath;
            directories.useSettings(settings);
            used = getTempDirectory();
            TFile file;
            made = TFilePath("", TFilePath::kTempNumbered).getFullName();
            EXPECT_TRUE(file.Create(made, "", TFile::kExclusive));
            EXPECT_TRUE(file.Close());
            if (leaveUnlisted) dir_.write(used.substr(dir_.path().size() + 1) + "left.kvp", "x");
        }
        EXPECT_FALSE(std::filesystem::exists(made)) << made;
        return used;
    }

    TTempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(StartDirectoriesTest, TheDefaultIsAPrivateTmpInTheCurrentDirectory) {
    const std::string used = runWith("");
    EXPECT_EQ(getBaseDirectory(), dir_.path() + "/");
    EXPECT_EQ(used, dir_.path() + "/tmp/");
    EXPECT_EQ(modeOf(dir_.file("tmp")) & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("tmp")));
}

TEST_F(StartDirectoriesTest, APrivateNamedDirectoryIsUsedAsItIs) {
    ASSERT_EQ(::mkdir(dir_.file("mine").c_str(), 0700), 0);
    EXPECT_EQ(runWith(dir_.file("mine")), dir_.file("mine") + "/");
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file("mine")));
}

// A world-writable directory (as /tmp is) and a link each get a private directory inside,
// which is gone, with what it held, at the end.
TEST_F(StartDirectoriesTest, ASharedOrLinkedDirectoryGetsAPrivateOneInside) {
    ASSERT_EQ(::mkdir(dir_.file("shared").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dir_.file("shared").c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(dir_.file("real").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(dir_.file("real").c_str(), dir_.file("link").c_str()), 0);
    for (const std::string& named : {dir_.file("shared"), dir_.file("link")}) {
        const std::string used = runWith(named, true);
        EXPECT_EQ(used.compare(0, named.size() + 1, named + "/"), 0) << used;
        EXPECT_GT(used.size(), named.size() + 1) << used;
        EXPECT_TRUE(std::filesystem::is_empty(named)) << named;
    }
    EXPECT_EQ(modeOf(dir_.file("shared")) & 07777, 01777u);
}

TEST_F(StartDirectoriesTest, ADirectoryThatCannotBeMadeIsLoggedAndTheRunGoesOn) {
    TLogCapture log;
    TStartDirectories directories;
    TStartSettings settings;
    settings.tempPath = dir_.file("no/such/place");
    directories.useSettings(settings);
    EXPECT_EQ(log.text(), "Path " + dir_.file("no/such/place") +
                              "/ for temporary files could not be created. Use command line parameter or ini "
                              "file to specify a path!\n");
}

}  // namespace
