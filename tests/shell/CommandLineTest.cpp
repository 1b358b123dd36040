/*
 * Runs parseCommandLine over a table of lines and compares each resulting field of TStartSettings,
 * then checks the message logged for -dd. The parser changes a settings object that the caller has
 * filled beforehand, so what a line does not mention keeps its earlier value.
 */
#include <gtest/gtest.h>

#include "shell/CommandLine.h"
#include "support/LogCapture.h"

namespace {

struct LineRow {
    const char* line;
    bool gameInsideExe;
    TRendererMode rendererMode;
    bool fullScreen;
    const char* tempPath;
    const char* gameFile;
    bool showLauncher;
};

constexpr TRendererMode kGl = TRendererMode::kOpenGl;
constexpr TRendererMode kD3d = TRendererMode::kDirect3D9;

// The character after a switch is skipped whatever it is: -glx-w still yields -w, and a second
// blank stays in the file name. A backslash keeps the following blank inside the -t path, so that
// path can swallow the game file. Apart from the last row, the launcher stays away only when
// renderer, -f or -w, and a file are all given.
const LineRow kRows[] = {
    {"-gl -w game.kvn", false, kGl, false, "", "game.kvn", false},
    {"-d3d -f -t c:\\temp game.kvn", false, kD3d, true, "c:\\temp", "game.kvn", false},
    {"-dd -f game.kvn", false, kD3d, true, "", "game.kvn", false},
    {"-gl -f -t c:\\my\\ temp\\ game.kvn", false, kGl, true, "c:\\my\\ temp\\ game.kvn", "", true},
    {"-f game.kvn", false, kGl, true, "", "game.kvn", true},
    {"-GL -f game.kvn", false, kGl, true, "", "-GL -f game.kvn", true},
    {"-gl", false, kGl, true, "", "", true},
    {"-gl -w", false, kGl, false, "", "", true},
    {"-w", false, kGl, false, "", "", true},
    {"-glx-w game", false, kGl, false, "", "game", false},
    {"-gl -x game", false, kGl, true, "", "-x game", true},
    {"-gl -w -t", false, kGl, false, "", "", true},
    {"-gl -w  game.kvn", false, kGl, false, "", " game.kvn", false},
    {"-d3", false, kGl, true, "", "-d3", true},
    {"-gl -f g.kvn", true, kGl, true, "", "g.kvn", false},
    {"-w", true, kD3d, false, "", "", false},
};

}  // namespace

TEST(CommandLineTest, SwitchesSettingsAndLauncherDecision) {
    for (const LineRow& row : kRows) {
        TStartSettings settings;
        // Presets differ from the defaults, so the row with only -w proves that the renderer and
        // launcher values survive parsing.
        if (row.gameInsideExe) {
            settings.rendererMode = kD3d;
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
    EXPECT_EQ(settings.rendererMode, kD3d);
}
