/*
 * Covers the way from the text of config.ini to start settings. configIniToCommandLine turns the
 * text into a line for parseCommandLine and returns intro, language and logging through reference
 * parameters, as the line has no place for them. readConfigIni adds the file access, refuses
 * unsuitable files and switches the log on. The last test joins converter and parser, because the
 * line is only right if the parser reads the same settings back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Log.h"
#include "shell/CommandLine.h"
#include "shell/ConfigIni.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

struct ConfigRow {
    const char* text;
    // An empty line means the text was rejected as a whole; an empty text is valid and gives the
    // defaults, with a blank before the missing file name.
    const char* line;
    bool playIntro;
    const char* language;
    // Set only if the whole text is valid, unlike playIntro and language, which keep what was read
    // before a bad line.
    bool logOn;
};

// One bad line rejects everything: an unknown key, an unknown or empty value, a line of blanks, or
// a byte order mark before the first key. Empty lines and lines starting with # or ' are skipped,
// but a blank before # makes the line bad. A repeated key takes its last value, and a file name
// ends at its first blank, so C:\My Games\a.kvn becomes C:\My.
const ConfigRow kRows[] = {
    {"", "-gl -f ", true, "", false},
    {"Renderer=d3d\nFullscreen=No\nFile=adventure.kvn\n", "-d3d -w adventure.kvn", true, "", false},
    {"Renderer = ogl\n", "-gl -f ", true, "", false},
    {"Renderer x=ogl\n", "-gl -f ", true, "", false},
    {"renderer=D3D\n", "-d3d -f ", true, "", false},
    {"Fullscreen=YES\nIntro=no\n", "-gl -f ", false, "", false},
    {"Renderer=OpenGL\n", "", true, "", false},
    {"File=C:\\My Games\\a.kvn\n", "-gl -f C:\\My", true, "", false},
    {"Language=Deutsch\nFoo=1\n", "", true, "Deutsch", false},
    {"Intro=No\nRenderer=\n", "", false, "", false},
    {"Renderer==ogl\n", "", true, "", false},
    {"=ogl\n", "", true, "", false},
    {" #c=1\n", "", true, "", false},
    {"Renderer=ogl\n   \n", "", true, "", false},
    {"Renderer=ogl\nRenderer=d3d\n", "-d3d -f ", true, "", false},
    {"Debugwritefile=Yes\n", "-gl -f ", true, "", true},
    {"Debugwritefile=Yes\nbad line\n", "", true, "", false},
    {"tempPath=/tmp/kv\nFile=g.kvn\n", "-gl -f -t /tmp/kv g.kvn", true, "", false},
    {"# comment\n' another\n\nFile=x.kvn", "-gl -f x.kvn", true, "", false},
    {"Renderer=d3d\r\nFile=a.kvn\r", "-d3d -f a.kvn", true, "", false},
    {"\xEF\xBB\xBFRenderer=d3d\n", "", true, "", false},
    {"Renderer=d3d\tFile=x\n", "", true, "", false},
};

}  // namespace

TEST(ConfigIniTest, TextBecomesTheEquivalentLine) {
    for (const ConfigRow& row : kRows) {
        bool playIntro = true;
        std::string language;
        bool logOn = false;
        EXPECT_EQ(configIniToCommandLine(row.text, playIntro, language, logOn), row.line) << row.text;
        EXPECT_EQ(playIntro, row.playIntro) << row.text;
        EXPECT_EQ(language, row.language) << row.text;
        EXPECT_EQ(logOn, row.logOn) << row.text;
    }
}

TEST(ConfigIniTest, MissingFileGivesNoLineAndIntroOn) {
    TTempDir dir;
    // Starts as false so that the check below proves the function writes it.
    bool playIntro = false;
    std::string language;
    EXPECT_EQ(readConfigIni(playIntro, language, dir.file("config.ini")), "");
    EXPECT_TRUE(playIntro);
}

// A link to an endless device, a FIFO without a writer, a directory and an overlong file all
// count as a missing file, with a line that says why; none is read (the child ends by its
// alarm or its memory limit when one is).
TEST(ConfigIniTest, OnlyARegularFileOfAtMostOneMegabyteIsRead) {
    TTempDir dir;
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.ini").c_str()), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so the type has to be
    // checked before such an open.
    ASSERT_EQ(::mkfifo(dir.file("fifo.ini").c_str(), 0600), 0);
    // The first line has 11 bytes, so the file is 11 bytes over 1 MiB.
    const std::string big = dir.write("big.ini", "File=g.kvn\n" + std::string(1 << 20, '#'));
    // Sets a length of 1 TiB without writing data, so the size must be judged before reading.
    ASSERT_EQ(::truncate(dir.write("sparse.ini", "").c_str(), 1ll << 40), 0);
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {{dir.file("zero.ini"), " is no regular file"},
                 {dir.file("fifo.ini"), " is no regular file"},
                 {dir.path(), " is no regular file"},
                 {big, " is larger than 1 MB"},
                 {dir.file("sparse.ini"), " is larger than 1 MB"}};
    for (const auto& c : cases) {
        const int result = runInChild({64u << 20, 10}, [&] {
            TLogCapture log;
            bool playIntro = false;
            std::string language;
            // The left operand runs first, so playIntro is already written when it is tested.
            const bool ignored = readConfigIni(playIntro, language, c.name).empty() && playIntro;
            // The log is compared inside the child, since its captured text does not reach the
            // parent; only the result code does.
            return ignored && log.text() == "readConfigIni: " + c.name + c.reason + "; it is ignored\n" ? 0
                                                                                                        : 1;
        });
        EXPECT_EQ(result, 0) << c.name;
    }
    bool playIntro = false;
    std::string language;
    // 11 bytes plus 1048576 - 11 makes exactly 1 MiB, which is still accepted; the # line counts
    // as a comment.
    const std::string fits = dir.write("fits.ini", "File=g.kvn\n" + std::string((1 << 20) - 11, '#'));
    EXPECT_EQ(readConfigIni(playIntro, language, fits), "-gl -f g.kvn");
}

TEST(ConfigIniTest, ValidFileWithDebugwritefileSwitchesLoggingOn) {
    TTempDir dir;
    // Clears any log an earlier test left, so the file name found below comes from this call.
    resetLog();
    bool playIntro = false;
    std::string language;
    const std::string name = dir.write("config.ini", "Debugwritefile=yes\nLanguage=Deutsch\nFile=g.kvn\n");
    EXPECT_EQ(readConfigIni(playIntro, language, name), "-gl -f g.kvn");
    EXPECT_NE(logFileName(), "");
    EXPECT_EQ(language, "Deutsch");
    // Logging is process-wide state, so it is put back for the tests that follow.
    resetLog();
}

// Every valid file must start the player with the settings it names, whatever the temporary
// path looks like.
TEST(ConfigIniTest, EveryValidFileRoundTripsThroughTheParser) {
    struct Row {
        const char* tempPath;
        const char* file;
        const char* expectedTempPath;
        const char* expectedFile;
        bool launcher;
    };
    const Row rows[] = {
        {"", "g.kvn", "", "g.kvn", false},
        {"/tmp/kv", "g.kvn", "/tmp/kv", "g.kvn", false},
        {"c:\\tmp\\", "g.kvn", "c:\\tmp/", "g.kvn", false},
        {"c:\\tmp\\", "", "c:\\tmp/", "", true},
        {"\\", "dir\\g.kvn", "/", "dir\\g.kvn", false},
        {"a\\b", "", "a\\b", "", true},
        {"", "-tgame.kvn", "", "-tgame.kvn", false},
        {"", "-t", "", "-t", false},
    };
    for (const bool fullScreen : {false, true}) {
        for (const char* renderer : {"ogl", "d3d"}) {
            for (const Row& row : rows) {
                std::string text =
                    std::string("Renderer=") + renderer + "\nFullscreen=" + (fullScreen ? "Yes" : "No");
                // An empty setting leaves its key out, because a key without a value can make the
                // whole text invalid.
                if (*row.tempPath) text += std::string("\ntempPath=") + row.tempPath;
                if (*row.file) text += std::string("\nFile=") + row.file;
                bool playIntro = true;
                std::string language;
                bool logOn = false;
                TStartSettings settings;
                parseCommandLine(configIniToCommandLine(text, playIntro, language, logOn), settings);
                EXPECT_EQ(settings.rendererMode,
                          renderer[0] == 'o' ? TRendererMode::kOpenGl : TRendererMode::kDirect3D9)
                    << text;
                EXPECT_EQ(settings.fullScreen, fullScreen) << text;
                EXPECT_EQ(settings.tempPath, row.expectedTempPath) << text;
                EXPECT_EQ(settings.gameFile, row.expectedFile) << text;
                EXPECT_EQ(settings.showLauncher, row.launcher) << text;
            }
        }
    }
}
