/*
 * Loads a loading screen from generated pictures, advances and draws it frame by frame, and checks
 * the recorded draw calls and sound calls. Each frame draws the picture first and the status bar
 * second, and the checks depend on that order. The bar either grows from its left edge or is a
 * cover that shrinks toward the right, moving one step per advance. The fixture owns the recording
 * renderer and the sound manager, and both sound players write into one list that tests clear
 * between checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/LoadingDescription.h"
#include "engine/LoadingScreen.h"
#include "fixtures/GamePictures.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/ViewRecord.h"
#include "media/RecordingSoundPlayer.h"
#include "media/SoundManager.h"
#include "media/SoundPlayerFactory.h"
#include "support/TempDir.h"

namespace {

using TCalls = std::vector<std::string>;

// Both players record into one list.
class TRecordingPlayers : public TSoundPlayerFactory {
public:
    explicit TRecordingPlayers(TCalls& calls) : calls_(calls) {}
    std::unique_ptr<TSoundPlayer> makeDirectShow() override {
        return std::make_unique<TRecordingSoundPlayer>(calls_, "show");
    }
    std::unique_ptr<TSoundPlayer> makeDirectSound() override {
        return std::make_unique<TRecordingSoundPlayer>(calls_, "sound");
    }

private:
    // Only a reference is kept, here and in the players made, so the list must outlive the sound
    // manager that uses them.
    TCalls& calls_;
};

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreenTest() {
        sound.init(nullptr);
        // Drops whatever init recorded, so that a test sees only its own calls.
        calls.clear();
        screen.setSize(kWindowWidth, kWindowHeight);
    }
    // The view record is global and drawing sets it, so it must not reach the next test.
    ~LoadingScreenTest() override { currentView.reset(); }

    // Named by its size: the picture cache keeps a file it read until the file's time changes.
    TSpriteDef picture(const std::string& name, int width, int height) const {
        const std::string path =
            directory.file(name + std::to_string(width) + "x" + std::to_string(height) + ".png");
        writeFixturePicture(path, width, height, 0xff808080);
        TSpriteDef description;
        description.setPath(TFilePath(path));
        // Rectangles include their right and bottom edges, hence the minus one: a picture 600 wide
        // ends at 599.
        description.setRect(TRect{0, 0, width - 1, height - 1});
        return description;
    }
    // A loading picture of the given size with a status bar along its rectangle.
    TLoadingDescription description(TPoint pictureSize, TRect statusRect, int statusWidth,
                                    bool uncovered) const {
        TLoadingDescription loading;
        loading.picture = picture("loading", pictureSize.x, pictureSize.y);
        loading.statusPicture = picture("status", statusWidth, 20);
        loading.statusUncovered = uncovered;
        loading.statusRect = statusRect;
        loading.screenWidth = kWindowWidth;
        loading.screenHeight = kWindowHeight;
        return loading;
    }
    // One loading frame as the host makes it: a step, then the drawing.
    void frame() {
        // Old draws are removed first, because the two accessors below read the calls at fixed
        // places 0 and 1.
        renderer.draws.clear();
        screen.advance();
        screen.draw();
    }
    const TRecordingGraphics::TDrawCall& drawnPicture() const { return renderer.draws.at(0); }
    const TRecordingGraphics::TDrawCall& drawnStatus() const { return renderer.draws.at(1); }

    TTempDir directory;
    TRecordingGraphics renderer;
    // Declared after the renderer, so it is destroyed first and never refers to a renderer that is
    // gone.
    TRendererGuard current{&renderer};
    // Declared before the sound manager, whose players write into it until they are destroyed.
    TCalls calls;
    TSoundManager sound{std::make_unique<TRecordingPlayers>(calls)};
    TLoadingScreen screen;
};

TEST_F(LoadingScreenTest, ThePictureIsCentredInTheWindow) {
    struct TRow {
        TPoint size;
        TPoint at;
    };
    // Half of the space left over goes before the picture: (640 - 600) / 2 = 20. An odd rest is
    // rounded down: 39 / 2 gives 19 and 81 / 2 gives 40.
    const TRow rows[] = {{{640, 480}, {0, 0}}, {{600, 400}, {20, 40}}, {{601, 399}, {19, 40}}};
    for (const TRow& row : rows) {
        TLoadingScreen loading;
        loading.setSize(kWindowWidth, kWindowHeight);
        loading.load(description(row.size, TRect{0, 0, 100, 10}, 100, true), nullptr);
        renderer.draws.clear();
        loading.draw();
        ASSERT_EQ(renderer.draws.size(), 2u);
        EXPECT_EQ(drawnPicture().destination.left, row.at.x) << row.size.x;
        EXPECT_EQ(drawnPicture().destination.top, row.at.y) << row.size.x;
        EXPECT_EQ(drawnPicture().width, row.size.x);
    }
}

// A rectangle 200 wide gives steps of 200 / 10 = 20. An uncovered bar keeps its left edge, and its
// last shown column is 1 + 20 * n: 21, 41 and finally 201. A cover 300 wide starts at column 299
// and loses 20 per frame, 279 then 259, while its left edge moves from 120 to 140 and 160. After
// ten steps both stand still, so frame 11 equals frame 10. A width of 9 gives 9 / 10 = 0, hence no
// movement.
TEST_F(LoadingScreenTest, TheBarMovesOneStepPerFrameForTenFrames) {
    struct TRow {
        bool uncovered;
        int statusWidth;
        int rectWidth;
        // After frames 1, 2, 10 and 11: the right edge of the shown part and its left edge in the window.
        int right[4];
        int left[4];
    };
    // The picture (600 x 400) is at (20, 40); the bar starts at 100 + 20 on it.
    const TRow rows[] = {
        {true, 300, 200, {21, 41, 201, 201}, {120, 120, 120, 120}},
        {false, 300, 200, {279, 259, 99, 99}, {140, 160, 320, 320}},
        // The shown part stays inside the picture, and at least 2 pixels wide.
        {true, 100, 200, {21, 41, 99, 99}, {120, 120, 120, 120}},
        {false, 50, 200, {29, 9, 1, 1}, {140, 160, 320, 320}},
        // A rectangle narrower than ten steps does not move.
        {true, 300, 9, {1, 1, 1, 1}, {120, 120, 120, 120}},
        {false, 300, 9, {299, 299, 299, 299}, {120, 120, 120, 120}},
    };
    for (const TRow& row : rows) {
        TLoadingScreen loading;
        loading.setSize(kWindowWidth, kWindowHeight);
        loading.load(description(TPoint{600, 400}, TRect{100, 300, 100 + row.rectWidth, 320}, row.statusWidth,
                                 row.uncovered),
                     nullptr);
        int checked = 0;
        for (int frameNumber = 1; frameNumber <= 11; ++frameNumber) {
            renderer.draws.clear();
            loading.advance();
            loading.draw();
            // Frames 3 to 9 are run but not compared; checked then picks the column for frames 1,
            // 2, 10 and 11.
            if (frameNumber > 2 && frameNumber < 10) continue;
            ASSERT_EQ(renderer.draws.size(), 2u);
            EXPECT_EQ(drawnStatus().source.right, row.right[checked])
                << row.statusWidth << " frame " << frameNumber;
            EXPECT_EQ(drawnStatus().destination.left, row.left[checked])
                << row.statusWidth << " frame " << frameNumber;
            // The top does not move: 300 in the picture plus the picture's own 40.
            EXPECT_EQ(drawnStatus().destination.top, 340);
            ++checked;
        }
    }
}

TEST_F(LoadingScreenTest, ACoverPartlyOutsideTheWindowKeepsItsSteps) {
    // A picture wider than the window starts at x -80, so the cover starts at -40.
    screen.load(description(TPoint{800, 400}, TRect{40, 300, 240, 320}, 300, false), nullptr);
    // The true left edges are -20, 0, 20 and 40, and drawing cuts the first to 0. Counting the
    // steps from the cut edge instead would give 20 in the first frame.
    const int lefts[] = {0, 0, 20, 40};
    for (int left : lefts) {
        frame();
        ASSERT_EQ(renderer.draws.size(), 2u);
        EXPECT_EQ(drawnStatus().destination.left, left);
    }
}

TEST_F(LoadingScreenTest, TheMusicPlaysAndTheSoundStaysLockedUntilItIsStopped) {
    struct TRow {
        std::string music;
        TCalls played;
    };
    const TFilePath music("music/loading.mp3");
    const std::string name = music.getFullName();
    const TRow rows[] = {{"music/loading.mp3", {"show: play " + name + " 0 100 1 0"}}, {"", {}}};
    for (const TRow& row : rows) {
        TLoadingScreen loading;
        TLoadingDescription loadingDescription =
            description(TPoint{640, 480}, TRect{0, 0, 100, 10}, 100, true);
        loadingDescription.music = TFilePath(row.music);
        // The sound is locked before loading, and the loading music must still get through.
        sound.setLocked(1);
        loading.load(loadingDescription, &sound);
        EXPECT_EQ(calls, row.played) << row.music;
        calls.clear();
        // Other sounds and music are refused after the load, also in the row without loading
        // music.
        EXPECT_FALSE(sound.play("step.wav", 0, 100, false, 1));
        EXPECT_FALSE(sound.playMusic("other.mp3", 0, 100, 100));
        EXPECT_TRUE(calls.empty());
        loading.stopMusic(&sound);
        EXPECT_EQ(calls, row.music.empty() ? TCalls{} : TCalls{"show: stop " + name});
        calls.clear();
    }
    TLoadingScreen silent;
    TLoadingDescription loadingDescription = description(TPoint{640, 480}, TRect{0, 0, 100, 10}, 100, true);
    loadingDescription.music = music;
    silent.load(loadingDescription, nullptr);
    // This screen was loaded without a sound manager and so started nothing; stopping it must not
    // send a stop for music that never played.
    silent.stopMusic(&sound);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LoadingScreenTest, AScreenNeverLoadedDrawsNothing) {
    EXPECT_FALSE(screen.isLoaded());
    // Stepping and drawing have to be harmless before a load, since there is no picture or bar to
    // work with yet.
    frame();
    EXPECT_TRUE(renderer.draws.empty());
    screen.stopMusic(&sound);
    EXPECT_TRUE(calls.empty());
    screen.load(description(TPoint{640, 480}, TRect{0, 0, 100, 10}, 100, true), nullptr);
    EXPECT_TRUE(screen.isLoaded());
    frame();
    EXPECT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(currentView.width, kWindowWidth);
}

TEST_F(LoadingScreenTest, AStatusRectangleAtTheEndsOfTheIntRangeShowsNoBar) {
    // The left edge is the largest int and the right edge the smallest, so their difference does
    // not fit an int. The bar must come out as an empty rectangle, while the picture is still
    // drawn and the call count stays at two.
    screen.load(description(TPoint{600, 400}, TRect{INT32_MAX, 0, INT32_MIN, 10}, 300, true), nullptr);
    for (int frameNumber = 0; frameNumber < 10; ++frameNumber) {
        frame();
        ASSERT_EQ(renderer.draws.size(), 2u);
        EXPECT_TRUE(rectEquals(drawnStatus().destination, TRect{0, 0, 0, 0})) << frameNumber;
    }
}

TEST_F(LoadingScreenTest, StepCountsBelowOneGiveNoStep) {
    screen.load(description(TPoint{640, 480}, TRect{0, 0, 100, 10}, 200, true), nullptr);
    for (int steps : {0, -3}) {
        screen.setSteps(steps);
        frame();
        // Column 1 is the starting state: zero or a negative number of steps must neither divide
        // by zero nor move the bar backwards.
        EXPECT_EQ(drawnStatus().source.right, 1) << steps;
    }
    screen.setSteps(5);
    frame();
    // Five steps over a width of 100 make 20 each, so one frame gives 1 + 20 = 21. The two frames
    // before it added nothing.
    EXPECT_EQ(drawnStatus().source.right, 21);
}

}  // namespace
