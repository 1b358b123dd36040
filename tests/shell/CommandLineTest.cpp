#include <gtest/gtest.h>

#include "shell/CommandLine.h"
#include "support/LogCapture.h"

namespace {

struct LineRow {
    const char* line;
    bool gameInsideExe;
    int rendererMode;
    bool fullScreen;
    const char* tempPath;
    const char* gameFile;
    bool showLauncher;
};

const LineRow kRows[] = {
    {"-gl -w game.kvn", false, 2, false, "", "game.kvn", false},
    {"-d3d -f -t c:\\temp game.kvn", false, 3, true, "c:\\temp", "game.kvn", false},
    {"-dd -f game.kvn", false, 3, true, "", "game.kvn", false},
    {"-gl -f -t c:\\my\\ temp\\ game.kvn", false, 2, true, "c:\\my\\ temp\\ game.kvn", "", true},
    {"-f game.kvn", false, 2, true, "", "game.kvn", true},
    {"-GL -f game.kvn", false, 2, true, "", "-GL -f game.kvn", true},
    {"-gl", false, 2, true, "", "", true},
    {"-gl -w", false, 2, false, "", "", true},
    {"-w", false, 2, false, "", "", true},
    {"-glx-w game", false, 2, false, "", "game", false},
    {"-gl -x game", false, 2, true, "", "-x game", true},
    {"-gl -w -t", false, 2, false, "", "", true},
    {"-gl -w  game.kvn", false, 2, false, "", " game.kvn", false},
    {"-d3", false, 2, true, "", "-d3", true},
    {"-gl -f g.kvn", true, 2, true, "", "g.kvn", false},
    {"-w", true, 3, false, "", "", false},
};

}  // namespace

TEST(CommandLineTest, SwitchesSettingsAndLauncherDecision) {
    for (const LineRow& row : kRows) {
        TStartSettings settings;
        if (row.gameInsideExe) {
            settings.rendererMode = 3;
            settings.showLauncher = false;
            settings.gameInsideExe = true;
        }
        parseCommandLine(row.line, settings);
        EXPECT_EQ(settings.rendererMode, row.rendererMode) << row.line;
        EXPECT_EQ(settings.fullScreen, row.fullScreen) << row.line;
        EXPECT_EQ(settings.tempPath, row.tempPath) << row.line;
        EXPECT_EQ(settings.gameFile, row.gameFile) << row.line;
        EXPECT_EQ(settings.showLauncher, row.showLauncher) << row.line;
    }
}

TEST(CommandLineTest, DirectDrawIsLoggedAndTakenAsDirect3D) {
    TLogCapture capture;
    TStartSettings settings;
    parseCommandLine("-dd -f game.kvn", settings);
    EXPECT_EQ(capture.text(), "Direct Draw is not supported anymore; please use Direct3D or OpenGl\n");
    EXPECT_EQ(settings.rendererMode, 3);
}
