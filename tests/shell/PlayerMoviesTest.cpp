#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingPlayerGame.h"
#include "engine/Game.h"
#include "files/FilePath.h"
#include "graphics/RendererGuard.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "media/HookedPresentTarget.h"
#include "media/Movie.h"
#include "media/MovieFixtures.h"
#include "media/RecordingVideoGraphics.h"
#include "media/SoundPlayerFixture.h"
#include "platform/window/RecordingDisplayModes.h"
#include "platform/window/RecordingMessageBox.h"
#include "platform/window/RecordingSystemCursor.h"
#include "platform/window/WindowMessages.h"
#include "shell/GameConstruction.h"
#include "shell/GameWindowProcedure.h"
#include "shell/MainLoop.h"
#include "shell/PlayerMovies.h"
#include "shell/ShellPlatform.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// The renderer a movie draws through in the mode, counting its frames and running onFrame
// after each (numbered from 0): the recording renderer for OpenGL, the Direct3D back end on
// the software device, whose presented frames are kept, for Direct3D.
class TModeRenderer {
public:
    explicit TModeRenderer(TRendererMode mode) : direct3D_(mode == TRendererMode::kDirect3D9) {
        const auto hook = [this](int frame) {
            if (onFrame) onFrame(frame);
        };
        recording_.onFrame = hook;
        target_.onFrame = hook;
        if (direct3D_) {
            EXPECT_TRUE(d3d_.initialize(kWidth, kHeight, false, &frame_, &frame_, nullptr));
        }
        current_ = std::make_unique<TRendererGuard>(direct3D_ ? static_cast<TGraphics*>(&d3d_) : &recording_);
    }
    ~TModeRenderer() {
        current_.reset();
        if (direct3D_) d3d_.cleanup();
    }
    int frames() const {
        return direct3D_ ? target_.getFrameCount() : static_cast<int>(recording_.frames.size());
    }

    std::function<void(int)> onFrame;

private:
    bool direct3D_;
    TRecordingVideoGraphics recording_;
    THookedTarget target_{kWidth, kHeight};
    TD3DPlatform platform_{target_, 640, 480};
    TFakeWindow frame_{0, 0, kWidth, kHeight};
    TRecordingSleeper sleeper_;
    TGraphicsD3D d3d_{platform_, sleeper_};
    std::unique_ptr<TRendererGuard> current_;
};

// A game that records what reaches it and runs onHold at the holding event.
class THoldingGame : public TRecordingPlayerGame {
public:
    using TRecordingPlayerGame::TRecordingPlayerGame;
    void dispatchMouseEvent(std::uint32_t message, int x, int y) override {
        TRecordingPlayerGame::dispatchMouseEvent(message, x, y);
        if (message == MouseMessage::kHolding && onHold) onHold();
    }
    std::function<void()> onHold;
};

// The game window, its procedure and the controller's movie part as the player wires them, in
// the mode, with the game's sound started on the window; the procedure's game records.
struct TWiredPlayer {
    explicit TWiredPlayer(TRendererMode mode)
        : mode(mode), renderer(mode), platform(queue, procedure, boxes, modes, cursor, mode) {
        procedure.setGame(&game);
        state.width = kWidth;
        state.height = kHeight;
        state.fullScreen = false;
        hasWindow = platform.createGameWindow(state);
        if (!hasWindow) return;
        controller->setWindowState(state);
        EXPECT_TRUE(controller->getSoundManager()->init(platform.soundEvents()));
    }
    TWindowId windowId() const { return platform.getWindow()->getId(); }
    // Posts the message to the game window when frame number at is shown.
    void postAt(int at, std::uint32_t message, std::uintptr_t wParam) {
        renderer.onFrame = [this, at, message, wParam](int frame) {
            if (frame == at) queue.post(windowId(), message, wParam, 0);
        };
    }
    bool gameGot(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    TRendererMode mode;
    TModeRenderer renderer;
    TMessageQueue queue;
    TShellInput input;
    TWindowState state;
    TGameWindowProcedure procedure{state, input};
    std::vector<std::string> calls;
    THoldingGame game{calls};
    TRecordingMessageBox boxes;
    TRecordingDisplayModes modes;
    TRecordingSystemCursor cursor;
    TShellPlatform platform;
    TPlayerMovies movies{queue, platform, mode, procedure};
    std::unique_ptr<TGame> controller = makeGameController(platform, movies.parts());
    bool hasWindow = false;
};

class PlayerMoviesTest : public SoundPlayerFixture {
protected:
    std::string makeFile(const std::string& name) {
        TMovieSpec spec;
        spec.audioSeconds = 0.4;
        const std::string path = temp.file(name);
        EXPECT_TRUE(makeMovie(path, spec));
        return path;
    }
    static bool noDisplay(const TWiredPlayer& player) {
        return !player.hasWindow && !std::getenv("PLAYER_REQUIRE_DISPLAY");
    }

    TLogCapture log;
};

constexpr TRendererMode kOpenGl = TRendererMode::kOpenGl;
constexpr TRendererMode kDirect3D = TRendererMode::kDirect3D9;

TEST_F(PlayerMoviesTest, TheIntroPlaysInEitherModeAndAKeyOrAClickEndsItWithoutReachingTheGame) {
    const struct {
        const char* name;
        TRendererMode mode;
        std::uint32_t message;  // posted at frame 2; 0: none
        std::uintptr_t wParam;
        int frames;
        const char* line;  // in the log; the game gets neither the key nor the button
    } rows[] = {
        {"OpenGL to its end", kOpenGl, 0, 0, 10, "TMovie::PlayLowLevel("},
        {"OpenGL, a key other than Escape or Space", kOpenGl, kWmKeyUp, 65, 10, "TMovie::PlayLowLevel("},
        {"OpenGL, Escape", kOpenGl, kWmKeyUp, 27, 4, "Playback interrupted by key-event\n"},
        {"OpenGL, a click", kOpenGl, kWmLButtonUp, 0, 4, "Playback interrupted by mouse-event\n"},
        // The Direct3D back end presents the black frame before the movie as its first.
        {"Direct3D to its end", kDirect3D, 0, 0, 11, "End of movie: EC_COMPLETE\n"},
        {"Direct3D, a key other than Escape or Space", kDirect3D, kWmKeyUp, 65, 11,
         "End of movie: EC_COMPLETE\n"},
        {"Direct3D, Space", kDirect3D, kWmKeyUp, 32, 3,
         "Playback interrupted by key-event\nCanceling movie playback\n"},
        {"Direct3D, a right click", kDirect3D, kWmRButtonUp, 0, 3,
         "Playback interrupted by mouse-event\nCanceling movie playback\n"},
    };
    const std::string path = makeFile("intro.avi");
    for (const auto& row : rows) {
        TWiredPlayer player(row.mode);
        if (noDisplay(player)) GTEST_SKIP() << "no display";
        ASSERT_TRUE(player.hasWindow) << row.name;
        if (row.message) player.postAt(2, row.message, row.wParam);
        log.clear();

        EXPECT_TRUE(player.controller->playIntro(TFilePath(path), true, false)) << row.name;
        EXPECT_EQ(player.renderer.frames(), row.frames) << row.name;
        EXPECT_TRUE(log.contains(row.line)) << row.name;
        const bool direct3D = row.mode == kDirect3D;
        EXPECT_EQ(log.contains("Successfully built graph"), direct3D) << row.name;
        EXPECT_EQ(log.contains("TMovie::PlayLowLevel("), !direct3D) << row.name;
        EXPECT_FALSE(player.gameGot("keyUp " + std::to_string(row.wParam))) << row.name;
        EXPECT_FALSE(player.gameGot(std::to_string(row.message) + " 0,0")) << row.name;
        EXPECT_EQ(moviePlaying, 0);

        // Afterwards keys reach the game again.
        player.queue.post(player.windowId(), kWmKeyUp, 27, 0);
        TMessage message;
        while (player.queue.peek(message, 0, true)) player.queue.dispatch(message);
        EXPECT_TRUE(player.gameGot("keyUp 27")) << row.name;
    }
}

TEST_F(PlayerMoviesTest, TheReleaseOfThePressWhoseHoldStartedACutsceneEndsIt) {
    const std::string path = makeFile("cutscene.avi");
    for (const TRendererMode mode : {kOpenGl, kDirect3D}) {
        TWiredPlayer player(mode);
        if (noDisplay(player)) GTEST_SKIP() << "no display";
        ASSERT_TRUE(player.hasWindow);
        // The game starts without an intro, then a long press starts the interpreter's cutscene,
        // and the press is released while it plays.
        ASSERT_TRUE(player.controller->playIntro(TFilePath(), false, false));
        player.game.onHold = [&] { player.controller->playMovie(path, true); };
        player.postAt(2, kWmLButtonUp, 0);
        player.input.holdTime = 0;
        log.clear();
        player.queue.post(player.windowId(), kWmLButtonDown, 0, 0);
        TMainLoop loop(player.queue, player.input, player.state, player.game);
        ASSERT_TRUE(loop.runPass());  // takes the press
        ASSERT_TRUE(loop.runPass());  // the holding event plays the cutscene

        const int frames = mode == kDirect3D ? 3 : 4;
        EXPECT_EQ(player.renderer.frames(), frames);
        EXPECT_TRUE(log.contains("Playback interrupted by mouse-event\n"));
        EXPECT_TRUE(player.gameGot("527 0,0"));
        EXPECT_FALSE(player.gameGot("514 0,0"));
        EXPECT_FALSE(player.gameGot("526 0,0"));
        EXPECT_EQ(moviePlaying, 0);
    }
}

}  // namespace
