/*
 * Checks how the game answers its host: mouse messages, the order of drawing in a frame, the hover
 * text, scrolling at the window's edges, resizing and movies. The fixture takes a game past its
 * loading phase and empties both record lists, so a test sees only what its own calls add. Frames
 * are compared as complete lists from beginScene to endScene, so an extra or misplaced draw fails
 * as well. Scrolling depends on elapsed time, which the tests move on by hand.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "support/TempDir.h"

namespace {

// A host with a 640 x 480 window whose loading has ended, so that frames show the game.
class GameHostTest : public ::testing::Test {
protected:
    // The window gets its size before the game is given it, and loading ends only after the window
    // is shown. The events and sounds of this start are dropped at the end, or they would lead
    // every list compared later.
    void SetUp() override {
        h.window.width = 640;
        h.window.height = 480;
        game().setWindowState(h.window);
        ASSERT_TRUE(game().showWindow());
        game().finishLoading(game().getScreenView());
        h.take();
        h.sounds.clear();
    }
    TGame& game() { return *h.game; }

    TGameHarness h;
};

TEST_F(GameHostTest, MouseMessagesReachTheirHandlers) {
    struct TCase {
        uint32_t message;
        std::string expected;
    };
    // A host that records which input operation each message reaches.
    class TInputs : public TGame {
    public:
        using TGame::TGame;
        std::string last;
        void onMouseDown(int x, int y, bool right) override { last = "down " + at({x, y}) + (right ? " right" : ""); }
        void onMouseMove(int x, int y) override { last = "move " + at({x, y}); }
        void onMouseUp(int x, int y, int kind) override { last = "up " + at({x, y}) + " " + std::to_string(kind); }
        void onMouseHold(int x, int y) override { last = "hold " + at({x, y}); }
    };
    // Made without parts, since the overridden handlers do nothing but note their call. It has a
    // window of its own, in which dispatching stores the mouse position.
    TInputs inputs(THostParts(), nullptr);
    TWindowState window;
    inputs.setWindowState(window);
    // The last number of an "up" is its kind, which tells the messages sharing that handler apart:
    // 514 gives 0, 517 gives 1, 515 gives 3 and 526 gives 4. Message 518 reaches no handler.
    const std::vector<TCase> cases = {
        {512, "move (3,4)"}, {513, "down (3,4)"}, {516, "down (3,4) right"}, {514, "up (3,4) 0"},
        {517, "up (3,4) 1"}, {515, "up (3,4) 3"}, {526, "up (3,4) 4"},       {527, "hold (3,4)"},
        {518, ""},
    };
    for (const TCase& each : cases) {
        // Without this the case that expects no call would still see the text of the one before.
        inputs.last.clear();
        inputs.dispatchMouseEvent(each.message, 3, 4);
        EXPECT_EQ(inputs.last, each.expected) << each.message;
        // The position is stored for each message, even for the one without a handler.
        EXPECT_TRUE(pointEquals(window.mouse, TPoint{3, 4}));
    }
}

TEST_F(GameHostTest, ALoadingFrameShowsOnlyTheScreenAndTheLoadingScreen) {
    // A harness of its own is needed, because the fixture's game has already finished loading.
    TGameHarness loading;
    loading.window.width = 640;
    loading.window.height = 480;
    loading.game->setWindowState(loading.window);
    loading.take();
    loading.game->renderFrame();
    EXPECT_EQ(loading.take(), (TEvents{"beginScene", "loadingScreen draw", "endScene"}));
}

TEST_F(GameHostTest, AFrameDrawsPanelsThenTextsThenTheCursor) {
    TRecordingPanel interfacePanel(h.events, "interface", TRect{0, 400, 639, 479});
    TRecordingPanel inventoryPanel(h.events, "inventory", TRect{0, 0, 99, 99});
    game().setPanels(&interfacePanel, &inventoryPanel);
    h.window.mouse = TPoint{50, 60};
    game().renderFrame();
    // The inventory is drawn first although it is passed second, so the interface panel would
    // cover it where they overlap.
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "panel inventory", "panel interface", "cursor (50,60)", "endScene"}));
}

TEST_F(GameHostTest, AMainTextHidesTheCursorAndADialogTheHoverText) {
    // The root record merely serves as a record that is not null; its content does not matter for
    // the text or for the dialog.
    TDataRef text = game().getGameData().getRoot();
    game().showMainText(text, TDataRef(), TDataRef(), TPoint{0, 0});
    game().renderFrame();
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "text " + text.getName(), "endScene"}));
    // Ends the main text, which would otherwise still keep the cursor out of the next frame.
    game().stopAllTexts();
    game().startDialog(text);
    game().setHoverText("Look");
    game().renderFrame();
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "dialog", "cursor (0,0)", "endScene"}));
}

TEST_F(GameHostTest, TheHoverTextFollowsTheMouseUntilTheRightEdge) {
    // Without a font the text measures 0 pixels: it stays 16 pixels right of the mouse until
    // mouse x + 16 + 18 reaches the window's width.
    const std::vector<std::pair<int, int>> cases = {{100, 116}, {605, 621}, {606, 621}, {630, 621}};
    // At 605 the sum is 639, one short of the width 640, so the text still follows to 621. At 606
    // it reaches 640, and the text stays at 621 from there on.
    for (const auto& [mouseX, textX] : cases) {
        h.window.mouse = TPoint{mouseX, 30};
        game().setHoverText("Look");
        game().renderFrame();
        EXPECT_EQ(game().getHoverPosition().x, textX) << mouseX;
        EXPECT_EQ(game().getHoverPosition().y, 30);
    }
    // The cursor goes under the text, and only once.
    EXPECT_EQ(h.take().back(), "endScene");
}

TEST_F(GameHostTest, AHoverRectangleCentresTheTextAndTheCursorComesLast) {
    game().setHoverRect(TRect{100, 400, 299, 420});
    game().setHoverText("Look");
    h.window.mouse = TPoint{7, 8};
    game().renderFrame();
    // The text is 0 pixels wide, so its x is the middle of 100 and 299, rounded down to 199. Its y
    // is the rectangle's top, and the mouse at 7, 8 has no influence.
    EXPECT_TRUE(pointEquals(game().getHoverPosition(), TPoint{199, 400}));
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "cursor (7,8)", "endScene"}));
}

TEST_F(GameHostTest, TheMouseAtAnEdgeScrolls) {
    TScreenView& view = game().getScreenView();
    view.setSceneSize(2000, 480);
    game().setSceneSize(2000, 480);
    view.setScrollEnabled(true);
    view.setScrollX(100);
    // The speed is in pixels per millisecond, so the 10 ms below move the view by one pixel: from
    // 100 to 99 at the left edge and to 101 at the right one.
    game().setScrollSpeed(0.1f);
    struct TCase {
        int mouseX;
        float expected;
    };
    const std::vector<TCase> cases = {{5, 99}, {6, 100}, {635, 101}, {634, 100}};
    for (const TCase& each : cases) {
        view.setScrollX(100);
        h.window.mouse = TPoint{each.mouseX, 240};
        // The first call moves nothing and only sets the moment from which the second one
        // measures.
        game().edgeScroll();
        h.clock.advance(10);
        game().edgeScroll();
        EXPECT_FLOAT_EQ(view.getScrollX(), each.expected) << each.mouseX;
        EXPECT_EQ(game().isMouseAtEdge(), each.mouseX == 5 || each.mouseX == 635);
    }
}

TEST_F(GameHostTest, AfterALongPauseAnEdgeScrollMovesOnePixel) {
    TScreenView& view = game().getScreenView();
    view.setSceneSize(2000, 480);
    game().setSceneSize(2000, 480);
    view.setScrollEnabled(true);
    game().setScrollSpeed(0.5f);
    h.window.mouse = TPoint{639, 240};
    game().edgeScroll();
    // 501 ms is just over the limit and counts as a pause: the view moves one pixel instead of
    // 250.5. The 500 ms that follow still count in full, 0.5 times 500, which takes it from 1 to
    // 251.
    h.clock.advance(501);
    game().edgeScroll();
    EXPECT_FLOAT_EQ(view.getScrollX(), 1.0f);
    h.clock.advance(500);
    game().edgeScroll();
    EXPECT_FLOAT_EQ(view.getScrollX(), 251.0f);
}

TEST_F(GameHostTest, AResizeToHeightZeroIsRefused) {
    EXPECT_FALSE(game().resize(800, 0));
    // The refused call has stored the new width all the same.
    EXPECT_EQ(h.window.width, 800);
    EXPECT_TRUE(game().resize(800, 600));
}

TEST_F(GameHostTest, AMissingMovieDrawsNothingAndAFoundOneClearsFirst) {
    // Naming the class calls its own playMovie directly, past any override in TGame.
    EXPECT_EQ(game().TGameHost::playMovie("/nowhere/intro.avi", 1, true, false), 0);
    EXPECT_TRUE(h.take().empty());
    TTempDir dir;
    // The content is of no interest, as the recording movie never opens the file; it only has to
    // exist.
    const std::string movie = dir.write("intro.avi", "x");
    EXPECT_EQ(game().TGameHost::playMovie(movie, 2, true, false), 0);
    EXPECT_EQ(game().TGameHost::playMovie(movie, 1, true, false), 1);
    // The empty scene before the movie is the clearing. The call with 2 answered 0 although the
    // file exists.
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "endScene", "movie intro.avi clear"}));
}

TEST_F(GameHostTest, AQuitDuringTheIntroLeavesTheSoundsPaused) {
    TTempDir dir;
    const std::string movie = dir.write("intro.avi", "x");
    h.movie->onPlay = [this] { game().requestQuit(); };
    EXPECT_FALSE(game().playIntro(TFilePath(movie), true, false));
    // No resumeAll follows the two pauses, because the quit came while the movie was playing.
    EXPECT_EQ(h.sounds, (std::vector<std::string>{"wav: pauseAll", "graph: pauseAll"}));
}

TEST_F(GameHostTest, NoIntroPlaysWhenNotAskedOrWithoutPath) {
    TTempDir dir;
    const std::string movie = dir.write("intro.avi", "x");
    EXPECT_TRUE(game().playIntro(TFilePath(movie), false, false));
    EXPECT_TRUE(game().playIntro(TFilePath(), true, false));
    EXPECT_TRUE(h.take().empty());
    ASSERT_FALSE(h.sounds.empty());
    // The sounds are resumed even though no movie has played, so skipping the intro does not leave
    // the game silent.
    EXPECT_EQ(h.sounds.back(), "graph: resumeAll");
}

}  // namespace
