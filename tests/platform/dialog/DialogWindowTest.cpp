#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "fixtures/LanguageGame.h"
#include "platform/dialog/DialogWindow.h"
#include "shell/LauncherModel.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The display libraries (D-Bus, and Mesa's driver, unloaded before the leak check) keep
// allocations to the end of the process that the leak checker cannot attribute. The
// launcher's own code has its leak checks in its headless tests.
static const bool kLeaksIgnored = (__lsan_disable(), true);
#endif

namespace {

constexpr std::size_t kSomeLines = 400;  // dark pixels in a few short lines of text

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
    TLauncherModel launcher_{window_, TRendererMode::kOpenGl, true, true};
};

// The pixels of the frame dark enough to be text on the dialog's light background.
std::size_t textPixelsOf(const std::vector<uint8_t>& frame) {
    constexpr uint8_t kDark = 80;
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
        count += frame[i] < kDark && frame[i + 1] < kDark && frame[i + 2] < kDark ? 1 : 0;
    return count;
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
    // The labels and names, not an empty window.
    EXPECT_GT(textPixelsOf(frame), kSomeLines);
}

TEST_F(DialogWindowTest, TheDescriptionIsDrawnUntilEscapeClosesIt) {
    window_.pressKey(TDialogKey::Escape);

    window_.showDescription({"Korvantine Game Description:", "File: a.kvn", "", "Ein Abenteuer f\xFCr alle"});

    int width = 0;
    int height = 0;
    EXPECT_GT(textPixelsOf(window_.lastFrame(width, height)), kSomeLines);
}

TEST_F(DialogWindowTest, EscapeLeavesWithoutPlaying) {
    window_.pressKey(TDialogKey::Escape);

    EXPECT_EQ(window_.runLauncher(launcher_), kDialogCancel);

    EXPECT_FALSE(launcher_.isPlayed());
}

}  // namespace
