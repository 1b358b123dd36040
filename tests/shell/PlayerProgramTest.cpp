#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/FilePath.h"
#include "fixtures/GameBuilder.h"
#include "media/MovieFixtures.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "support/ProgramStart.h"
#include "support/ShellCommand.h"
#include "support/TempDir.h"
#include "tools/DemoGame.h"

namespace {

struct TRun {
    int status;  // the exit status, -1 on a signal
    std::string output;
};

// Starts the player in dir with the arguments, its output in dir's "output.txt". Headless, it
// runs on SDL's display that no one sees, where its boxes go to its output.
pid_t startPlayer(const TTempDir& dir, std::vector<std::string> arguments, bool headless,
                  const std::string& program = PLAYER_PROGRAM) {
    return startProgramIn(program, dir.path(), std::move(arguments), [headless] {
        if (!headless) return;
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    });
}

TRun waitForPlayer(const TTempDir& dir, pid_t child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return {-1, ""};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("output.txt")};
}

TRun runHeadless(const TTempDir& dir, const std::vector<std::string>& arguments) {
    return waitForPlayer(dir, startPlayer(dir, arguments, true));
}

// The colour of a picture file's pixel as ImageMagick names it ("#RRGGBB").
std::string pixelColour(const std::string& picture, int x, int y) {
    const std::string text = commandOutput("convert '" + picture + "' -crop 1x1+" + std::to_string(x) + "+" +
                                           std::to_string(y) + " +repage -depth 8 txt:- 2>/dev/null");
    const std::size_t hash = text.find('#');
    return hash == std::string::npos ? "" : text.substr(hash, 7);
}

// A game file that cannot be opened is an error box (on the output, headless) and the early
// exit; one that opens but does not load ends the start in order.
TEST(PlayerProgramTest, AGameThatDoesNotStartIsAnErrorBox) {
    struct TCase {
        const char* file;
        int status;
        const char* box;
    };
    const TCase cases[] = {
        {"missing.kvn", 255, "Error: Error initializing game! (missing.kvn)"},
        {"empty.kvd", 0, "Error loading game "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        TTempDir dir;
        // Not beside the missing file: the game start would take it instead.
        if (c.status == 0) dir.write(c.file, "");
        const TRun run = runHeadless(dir, {"-gl", "-w", c.file});
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.box), std::string::npos) << run.output;
    }
}

TEST(PlayerProgramTest, WithoutADisplayItSaysSoAndEnds) {
    TTempDir dir;
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        std::vector<std::string> arguments{"-gl", "-w", "game.kvd"};
        std::vector<char*> argv{const_cast<char*>(PLAYER_PROGRAM)};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (std::freopen(dir.file("output.txt").c_str(), "w", stderr) != nullptr)
            ::execv(PLAYER_PROGRAM, argv.data());
        ::_exit(127);
    }
    const TRun run = waitForPlayer(dir, child);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("No display: the player needs a graphical display"), std::string::npos)
        << run.output;
}

// The temporary directory exists before any game is opened: the default one in the current
// directory, private to the user, and it stays for the next run (the game itself is missing).
TEST(PlayerProgramTest, StartingMakesThePrivateTemporaryDirectory) {
    TTempDir dir;
    EXPECT_EQ(runHeadless(dir, {"-gl", "-w", "missing.kvn"}).status, 255);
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
    EXPECT_EQ(runHeadless(dir, {"-gl", "-w", "-t", dir.file("shared"), "missing.kvn"}).status, 255);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("shared")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("tmp")));
}

class PlayerOnDisplayTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") && commandOutput("command -v import").size() > 0) return;
        if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "no display or no ImageMagick import";
        GTEST_SKIP() << "no display";
    }
};

// The player shows the first screen of the game in its window at the top left of the screen
// (no window manager places it), and a close request ends it in order.
TEST_P(PlayerOnDisplayTest, ShowsTheFirstScreenAndEndsWhenClosed) {
    TTempDir dir;
    TKorvantineAdventure game;
    const TDemoGame demo(dir.path());
    ASSERT_TRUE(demo.write(TDemoGame::kArchive));
    demo.build(game);
    ASSERT_TRUE(writeGameFile(game, dir.file("game.kvd")));

    // Points of the garden's sky, grass and sun, away from the objects on it.
    const std::vector<std::pair<int, int>> points{{600, 40}, {600, 450}, {80, 70}, {20, 460}};
    const std::string garden = dir.file("pics/garden.png");
    std::vector<std::string> wanted;
    for (const auto& [x, y] : points) wanted.push_back(pixelColour(garden, x, y));
    ASSERT_EQ(wanted.at(0).size(), 7u);

    const pid_t child = startPlayer(dir, {GetParam(), "-w", "game.kvd"}, false);
    const std::string screenshot = dir.file("screen.png");
    std::vector<std::string> shown;
    // The first frames may take a while on a busy machine: look again until the screen shows them.
    for (int attempt = 0; attempt < 60 && shown != wanted; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        commandOutput("import -window root '" + screenshot + "' 2>&1");
        shown.clear();
        for (const auto& [x, y] : points) shown.push_back(pixelColour(screenshot, x, y));
    }
    // SDL turns the termination request into the close message of the window.
    ::kill(child, SIGTERM);
    const TRun run = waitForPlayer(dir, child);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(shown, wanted);
}

// The player as a file of the directory, so that its log lands there ("messages.log" beside it).
std::string programIn(const TTempDir& dir) {
    const std::string program = dir.file("player");
    std::error_code failure;
    std::filesystem::create_hard_link(PLAYER_PROGRAM, program, failure);
    if (failure) std::filesystem::copy_file(PLAYER_PROGRAM, program);
    return program;
}

// Waits a while for the log to hold the text; true when it does.
bool waitForLog(const TTempDir& dir, const std::string& text) {
    for (int attempt = 0; attempt < 120; ++attempt) {
        if (dir.read("messages.log").find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

// The intro plays in the game window on the renderer's own player, and Escape typed on the
// window ends it early; then the game runs until it is closed.
TEST_P(PlayerOnDisplayTest, PlaysTheIntroUntilEscapeEndsIt) {
    if (std::system("xdotool version >/dev/null 2>&1") != 0) {
        if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "xdotool is missing";
        GTEST_SKIP() << "no xdotool";
    }
    TTempDir dir;
    TKorvantineAdventure game;
    const TDemoGame demo(dir.path());
    ASSERT_TRUE(demo.write(TDemoGame::kArchive));
    demo.build(game);
    TGameBuilder(game).root().setPath(XmlId::GameIntro, TFilePath(dir.file("intro.avi")));
    ASSERT_TRUE(writeGameFile(game, dir.file("game.kvd")));
    TMovieSpec intro;
    intro.seconds = 60;
    intro.videoCodec = "mjpeg";
    ASSERT_TRUE(makeMovie(dir.file("intro.avi"), intro));
    const bool direct3D = std::string(GetParam()) == "-d3d";
    dir.write("config.ini", std::string("Renderer=") + (direct3D ? "d3d" : "ogl") +
                                "\nFullscreen=no\nIntro=yes\nDebugwritefile=yes\nFile=game.kvd\n");

    const pid_t child = startPlayer(dir, {}, false, programIn(dir));
    const bool playing = waitForLog(dir, direct3D ? "Entering play-loop\n" : "  Video: StreamFormatSize");
    bool ended = false;
    for (int attempt = 0; playing && attempt < 5 && !ended; ++attempt) {
        std::system(
            "xdotool search --name \"^Korvantine Game Player$\" windowfocus --sync %1 key Escape "
            ">/dev/null 2>&1");
        ended = waitForLog(dir, "TMovie::MovieWndProc() Playback interrupted by key-event\n");
    }
    ::kill(child, SIGTERM);
    const TRun run = waitForPlayer(dir, child);
    const std::string log = dir.read("messages.log");
    EXPECT_TRUE(ended) << log;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(log.find("Successfully built graph") != std::string::npos, direct3D);
    EXPECT_EQ(log.find("TMovie::PlayLowLevel(") != std::string::npos, !direct3D);
    EXPECT_EQ(log.find("All rendering methods failed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PlayerOnDisplayTest, ::testing::Values("-gl", "-d3d"));

}  // namespace
