#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/PlayerSession.h"
#include "e2e/ReferenceFrames.h"
#include "support/ShellCommand.h"
#include "e2e/WindowInput.h"
#include "support/TempDir.h"

namespace {

// A sanitizer build starts and draws several times slower than a release build.
constexpr int kWindowSeconds = 60;
constexpr int kFrameSeconds = 30;
constexpr int kExitSeconds = 30;
constexpr int kHoldMs = 1000;  // longer than the demo's hold time

using TInput = std::function<bool(const TWindowInput&)>;

TInput key(const char* name) {
    return [name](const TWindowInput& input) { return input.key(name); };
}
TInput click(int x, int y) {
    return [x, y](const TWindowInput& input) { return input.click(x, y); };
}
TInput rightClick(int x, int y) {
    return [x, y](const TWindowInput& input) { return input.rightClick(x, y); };
}
TInput doubleClick(int x, int y) {
    return [x, y](const TWindowInput& input) { return input.doubleClick(x, y); };
}
TInput longPress(int x, int y) {
    return [x, y](const TWindowInput& input) { return input.longPress(x, y, kHoldMs); };
}

// One input and the frame the window shows once the game has answered it, within seconds
// (0: kFrameSeconds).
struct TStep {
    const char* what;
    TInput input;
    const char* frame;
    int seconds = 0;
    // The first save slot's label, the time of the save, is left out of the comparison.
    bool dated = false;
};

// The chest's movie lasts ten seconds: ended by a key, it gives way much sooner.
constexpr int kEndedMovieSeconds = 5;

// The save menu's first slot and buttons.
constexpr int kSlotX = 100;
constexpr int kSlotY = 140;
constexpr int kMenuButtonY = 320;
constexpr int kSaveX = 170;
constexpr int kLoadX = 320;
constexpr int kBackX = 470;
constexpr int kQuitX = 320;
constexpr int kQuitY = 400;
// Where the first slot's label lies in a shrunk frame.
constexpr int kLabelLeft = 0;
constexpr int kLabelTop = 46;
constexpr int kLabelWidth = 56;
constexpr int kLabelHeight = 8;

// The stone, once the view has followed the hero down to the garden's foot.
constexpr int kStoneX = 330;
constexpr int kStoneY = 370;

// The demo from its first screen to its end, in window coordinates of a 640 x 480 window.
// The hero starts at the stone; the garden scrolls to keep him in view.
const std::vector<TStep>& playthrough() {
    static const std::vector<TStep> steps = {
        {"the first screen with the welcome text", nullptr, "welcome"},
        {"Space turns its page", key("space"), "welcome-page-2"},
        {"Space ends it", key("space"), "garden"},
        {"a right click looks at the stone", rightClick(kStoneX, kStoneY), "look-at-stone"},
        {"Space ends the text", key("space"), "over-the-stone"},
        {"a double click taps it", doubleClick(kStoneX, kStoneY), "tap-the-stone"},
        {"Space ends the text", key("space"), "over-the-stone"},
        {"a long press pushes it", longPress(kStoneX, kStoneY), "push-the-stone"},
        {"Space ends the text", key("space"), "over-the-stone"},
        {"a click on the key walks there and takes it into the bag", click(395, 385), "key-taken"},
        {"Space ends the text", key("space"), "key-in-the-bag"},
        {"walking right on the grass scrolls the view", click(560, 400), "walked-right"},
        {"walking on scrolls to the garden's other half", click(630, 400), "garden-right"},
        {"walking on to the gate", click(600, 400), "at-the-gate"},
        {"a click on the gate goes into the hall", click(530, 190), "hall"},
        {"a click on the key in the bag picks it up", click(467, 460), "key-picked-up"},
        {"a click on the chest uses the key on it: a spoken cutscene", click(450, 320), "chest-opens"},
        {"the movie plays after the spoken pages", nullptr, "movie"},
        {"Escape ends it early, and the cutscene ends with the last text", key("Escape"), "the-end",
         kEndedMovieSeconds},
        {"Space turns its page", key("space"), "the-end-page-2"},
        {"Space turns its page", key("space"), "the-end-page-3"},
        {"Space ends it", key("space"), "hall-chest-open"},
        {"a click on the door goes back into the garden", click(75, 250), "back-in-the-garden"},
        {"a click on the well walks there and opens its dialog", click(80, 330), "dialog"},
        {"the first choice is said", click(100, 398), "choice-said"},
        {"Space turns to the answer", key("space"), "choice-answered"},
        {"Space goes back to the dialog, without that choice", key("space"), "dialog-without-choice"},
        {"the last choice ends it", click(100, 398), "last-choice-said"},
        {"Space turns to the answer", key("space"), "last-choice-answered"},
        {"Space ends the dialog", key("space"), "at-the-well"},
        {"F5 opens the save menu", key("F5"), "save-menu"},
        {"a click selects the first slot", click(kSlotX, kSlotY), "slot-selected"},
        {"Save saves into it: its picture and time show", click(kSaveX, kMenuButtonY), "saved", 0, true},
        {"Back goes back to the garden", click(kBackX, kMenuButtonY), "back-from-the-menu"},
        {"the hero walks away from the well", click(200, 400), "walked-away"},
        {"F5 opens the save menu with the save", key("F5"), "save-menu-with-the-save", 0, true},
        {"a click selects the save", click(kSlotX, kSlotY), "save-selected", 0, true},
        {"Load loads it: the hero is back at the well", click(kLoadX, kMenuButtonY), "loaded"},
        {"F5 opens the save menu again", key("F5"), "save-menu-again", 0, true},
    };
    return steps;
}

bool displayUsable() {
    return std::getenv("DISPLAY") != nullptr && commandSucceeds("command -v xdotool import >/dev/null");
}

class DemoPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (displayUsable()) return;
        if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "no display, or no xdotool or ImageMagick";
        GTEST_SKIP() << "no display";
    }

    // The player on a copy of the demo, alone in a directory of its own.
    static std::unique_ptr<TPlayerSession> startDemo(const TTempDir& dir,
                                                     std::vector<std::string> arguments) {
        std::filesystem::copy_file(DEMO_ARCHIVE, dir.file("demo.kvn"));
        arguments.push_back("demo.kvn");
        if (!TWindowInput::parkPointer()) return nullptr;
        auto player = std::make_unique<TPlayerSession>(PLAYER_PROGRAM, dir.path(), std::move(arguments));
        if (!player->waitForWindow(kWindowSeconds)) return nullptr;
        return player;
    }

    // With PLAYER_E2E_RECORD set, the first renderer records the frames and the others are
    // compared with its recording.
    static TReferenceFrames references(bool first) {
        return TReferenceFrames(E2E_REFERENCES, first && std::getenv("PLAYER_E2E_RECORD") != nullptr);
    }

    static std::string failedFile(const std::string& renderer, const std::string& frame) {
        return std::filesystem::current_path().string() + "/failed" + renderer + "-" + frame + ".png";
    }

    // Plays the demo through with the renderer; the frames seen at the steps go into seen.
    static void play(const std::string& renderer, bool first, std::map<std::string, TFrame>& seen) {
        const TTempDir dir;
        const std::unique_ptr<TPlayerSession> player = startDemo(dir, {renderer, "-w"});
        ASSERT_TRUE(player) << "no window";
        EXPECT_EQ(player->windowSize(), (std::pair<int, int>{640, 480}));
        const TWindowInput input(player->windowId());
        ASSERT_TRUE(input.focus());
        TReferenceFrames frames = references(first);
        const auto grab = [&player](bool dated) {
            TFrame frame = TReferenceFrames::shrunk(player->grab());
            if (dated) frame.blank(kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight);
            return frame;
        };
        for (const TStep& step : playthrough()) {
            SCOPED_TRACE(step.what);
            if (step.input) {
                ASSERT_TRUE(step.input(input));
            }
            const int seconds = step.seconds > 0 ? step.seconds : kFrameSeconds;
            const TFrame frame = frames.await([&grab, &step] { return grab(step.dated); }, step.frame,
                                              seconds, failedFile(renderer, step.frame));
            ASSERT_FALSE(frame.empty())
                << "not shown: " << step.frame << ", see " << failedFile(renderer, step.frame) << "\n"
                << player->output();
            seen.emplace(step.frame, frame);
        }
        ASSERT_TRUE(input.click(kQuitX, kQuitY));
        EXPECT_EQ(player->waitForExit(kExitSeconds), 0) << player->output();
    }
};

// Scripted input plays the demo to its end with each renderer: the frames at the fixed points
// are the recorded ones, the renderers show the same, and the game quits cleanly.
TEST_F(DemoPlaythroughTest, BothRenderersPlayTheDemoToItsEndAlike) {
    std::map<std::string, TFrame> seen[2];
    const char* const renderers[] = {"-gl", "-d3d"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(renderers[i]);
        play(renderers[i], i == 0, seen[i]);
    }
    for (const auto& [name, frame] : seen[0]) {
        const auto other = seen[1].find(name);
        if (other == seen[1].end()) continue;
        // Each within the tolerance of the same recording, so within twice that of each other.
        EXPECT_TRUE(TReferenceFrames::alike(frame, other->second, 2 * TReferenceFrames::kDifferingShare))
            << name;
    }
}

// Full screen covers the whole screen; the game's frame is scaled to its height, the aspect
// kept, with black bars left and right.
TEST_F(DemoPlaythroughTest, FullScreenFillsTheScreenWithTheAspectKept) {
    // The 640 x 480 game scaled by 9/4; shrunk by 9 it has the references' size.
    constexpr int kBar = (1920 - 1440) / 2;
    constexpr int kShrink = 9;
    constexpr int kEdge = 4;  // scaling may blur the game's edge a little
    constexpr int kBlack = 8;
    // Scaled up and down again, the frame's edges blur, and the seams between the scaled
    // background's texture pages show as faint lines: a looser tolerance.
    constexpr double kScaledDifferingShare = 0.03;
    for (const char* renderer : {"-gl", "-d3d"}) {
        SCOPED_TRACE(renderer);
        const TTempDir dir;
        const std::unique_ptr<TPlayerSession> player = startDemo(dir, {renderer, "-f"});
        ASSERT_TRUE(player) << "no window";
        EXPECT_EQ(player->windowSize(), (std::pair<int, int>{1920, 1080}));
        TFrame screen;
        const auto gameOnly = [&player, &screen] {
            screen = player->grab();
            return screen.crop(kBar, 0, 1440, 1080).shrink(kShrink);
        };
        // With the welcome text gone and the pointer on the stone, scaled as the frame is, the
        // view settles where the window's does.
        const TWindowInput input(player->windowId());
        ASSERT_TRUE(input.focus());
        ASSERT_TRUE(input.key("space"));
        ASSERT_TRUE(input.key("space"));
        ASSERT_TRUE(input.moveTo(kBar + kStoneX * 9 / 4, kStoneY * 9 / 4));
        TReferenceFrames frames(E2E_REFERENCES, false, kScaledDifferingShare);
        const std::string failed = failedFile(std::string(renderer) + "-f", "over-the-stone");
        EXPECT_FALSE(frames.await(gameOnly, "over-the-stone", kFrameSeconds, failed).empty()) << failed;
        EXPECT_TRUE(screen.isDark(0, 0, kBar - kEdge, 1080, kBlack));
        EXPECT_TRUE(screen.isDark(1920 - kBar + kEdge, 0, kBar - kEdge, 1080, kBlack));
    }
}

}  // namespace
