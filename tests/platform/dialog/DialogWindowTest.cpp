#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "fixtures/LanguageGame.h"
#include "platform/dialog/DialogWindow.h"
#include "shell/LauncherModel.h"
#include "support/TempDir.h"

namespace {

// The real launcher window over one game, driven by keys typed into it. Without a display
// the window cannot open and the cases are skipped.
class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window_.open("Readyport")) GTEST_SKIP() << "no display: the dialog window cannot be opened";
        ASSERT_TRUE(writeLanguageGame(dir_.file("games/a.kvn"), dir_.path(), {"Zulu", "Deutsch"}));
        setBaseDirectory(dir_.file("games/"));
        launcher_.open(dir_.file("games"));
    }
    void TearDown() override {
        globalComposedFiles().FreeEntries();
        resetDirectories();
    }

    TTempDir dir_;
    TDialogWindow window_;
    TLauncherModel launcher_{window_, 2, true, true};
};

// Distinct colours among the pixels of the frame.
std::size_t coloursOf(const std::vector<uint8_t>& frame) {
    std::set<uint32_t> colours;
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
        colours.insert(static_cast<uint32_t>(frame[i]) | frame[i + 1] << 8 | frame[i + 2] << 16);
    return colours.size();
}

TEST_F(DialogWindowTest, EnterPlaysTheSelectedGameAfterDrawingTheDialog) {
    window_.pressKey(TDialogKey::Enter);

    EXPECT_EQ(window_.runLauncher(launcher_), kDialogOk);

    EXPECT_TRUE(launcher_.isPlayed());
    EXPECT_EQ(launcher_.getFileName(), "a.kvn");
    EXPECT_EQ(launcher_.getLanguage(), "Deutsch");
    int width = 0;
    int height = 0;
    const std::vector<uint8_t>& frame = window_.lastFrame(width, height);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Controls and text, not an empty window.
    EXPECT_GT(coloursOf(frame), 8u);
}

TEST_F(DialogWindowTest, EscapeLeavesWithoutPlaying) {
    window_.pressKey(TDialogKey::Escape);

    EXPECT_EQ(window_.runLauncher(launcher_), kDialogCancel);

    EXPECT_FALSE(launcher_.isPlayed());
}

}  // namespace
