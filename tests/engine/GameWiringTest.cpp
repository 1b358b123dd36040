/*
 * Builds a small start game, lets an extra function add to it, and drives the running game through
 * clicks and frames to check that its parts are connected. Setup writes the game file, opens it,
 * initializes, starts the game, enters the first screen and runs the start action, in that order.
 * The tests then set input on the harness, run a frame so that the game takes it in, and read the
 * result through the game or the engine's person.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "WiredGame.h"
#include "engine/PersonAdapter.h"
#include "engine/SpeechText.h"
#include "graphics/ViewRecord.h"

namespace {

// The action of a click on an object without a command.
constexpr int kClickExecution = 7;

// S1 gets a walkable area with one point, and the door an action of a click that shows a text.
void addWalkAndLook(TKorvantineAdventure& game, TGameBuilder& build) {
    addFloor(game, build);
    TDataRef door = recordNamed(game, TableIndex::Objects, "Door");
    TDataRef look = build.addAction(door, XmlId::ObjectActions, kClickExecution);
    TDataRef said = build.addActionPart(look, Cmd::ShowText).getLink(XmlId::ActionPartLink);
    said.setName("Said");
    build.setText(said, {"Just a door."});
}

// Hero's interface panel is a bag of one command button, Look, its standard command.
void addLookPanel(TKorvantineAdventure& game, TGameBuilder& build) {
    addWalkAndLook(game, build);
    TDataRef bag = build.addBag("Commands", false);
    // The button must exist before the bag can link to it. This link is what makes Look the
    // selected command without a click.
    bag.setLink(XmlId::BagStandardCommand, build.addButton(bag, "Look", 3));
    recordNamed(game, TableIndex::Persons, "Hero").setLink(XmlId::PersonCurrentInterface, bag);
}

class GameWiringTest : public ::testing::Test {
protected:
    void SetUp() override { start(addWalkAndLook); }
    // Starts the game S1 changed by extra and runs three frames.
    void start(const TBuild& extra) {
        // The ASSERT lines leave only this function, but a fatal failure during SetUp also keeps
        // the test body from running, so the tests can rely on a started game.
        const std::string file = writeStartGame(dir, "game.kvd", false, extra);
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(game().setGameFile(h.window, file, false));
        ASSERT_TRUE(game().initialize(""));
        ASSERT_TRUE(game().startGame(false));
        game().enterFirstScreen();
        game().runStartAction();
        // The mouse rests away from the door, which the tests hit at (5, 5), so no hover or click
        // on it is left over from setup.
        h.window.mouse = TPoint{600, 100};
        for (int i = 0; i < 3; ++i) h.frame();
    }
    // currentView is shared beyond the fixture, so it is cleared to keep one test's view out of
    // the next.
    void TearDown() override { currentView.reset(); }

    TGame& game() { return *h.game; }
    // Dereferences the adapter's result unchecked, so it needs a current person that the adapter
    // can resolve. The first test asserts that before it calls this.
    TPerson& hero() { return *TPersonAdapter::personOf(game().getCurrentPerson()); }

    TTempDir dir;
    TWiredGame h;
};

TEST_F(GameWiringTest, TheGameRunsWithTheEnginesPersonOnTheFirstScreen) {
    ASSERT_NE(TPersonAdapter::personOf(game().getCurrentPerson()), nullptr);
    EXPECT_EQ(hero().getObject().getName(), "Hero");
    EXPECT_EQ(hero().getScreen(), game().currentScreen());
    EXPECT_EQ(hero().getPosition().x, 300);
    EXPECT_EQ(hero().getPosition().y, 400);
    EXPECT_FALSE(hero().isWalking());
    EXPECT_FALSE(game().isMainTextShown());
}

TEST_F(GameWiringTest, AClickOnTheDoorShowsItsTextInTheCurrentLanguage) {
    h.click(TPoint{5, 5});
    h.frame();
    ASSERT_TRUE(game().isMainTextShown());
    const TDataRef said = recordNamed(game().getGameData(), TableIndex::Texts, "Said");
    EXPECT_TRUE(game().isMainTextOf(said));
    EXPECT_EQ(game().textOf(said), "Just a door.");
    // The same point is clicked again, but while the text shows, the click closes it instead of
    // running the door's action anew.
    h.click(TPoint{5, 5});
    h.frame();
    EXPECT_FALSE(game().isMainTextShown());
}

TEST_F(GameWiringTest, ABackgroundTextRunsAsALiveTextUntilAllTextsStop) {
    const TDataRef said = recordNamed(game().getGameData(), TableIndex::Texts, "Said");
    game().addBackgroundText(said, hero().getObject(), TDataRef(), TPoint{0, 0});
    h.frame();
    const std::vector<TSpeechText*>& live = game().getEngine().texts().texts();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(live.front()->isBackground());
    EXPECT_EQ(live.front()->getText(), said);
    EXPECT_FALSE(game().isMainTextShown());
    game().stopAllTexts();
    // The list is fetched again after the frame, since the text pointers read above may no longer
    // be valid once the texts are stopped.
    h.frame();
    EXPECT_TRUE(game().getEngine().texts().texts().empty());
}

TEST_F(GameWiringTest, AClickOnTheFloorWalksTheHeroThereOverTheTicks) {
    h.click(TPoint{500, 440});
    h.frame();
    EXPECT_TRUE(hero().isWalking());
    const int firstX = hero().getPosition().x;
    // The frame that takes in the click already moves the hero, so x has left its start of 300
    // before the second frame.
    EXPECT_GT(firstX, 300);
    h.frame();
    EXPECT_GT(hero().getPosition().x, firstX);
    // The limit of 100 frames turns a walk that never ends into a failed check instead of a
    // hanging test.
    for (int i = 0; i < 100 && hero().isWalking(); ++i) h.frame(100);
    EXPECT_FALSE(hero().isWalking());
    EXPECT_EQ(hero().getPosition().x, 500);
    EXPECT_EQ(hero().getPosition().y, 440);
}

class GameWiringPanelTest : public GameWiringTest {
protected:
    // Replaces the base SetUp, so the game is started once; addLookPanel itself adds the floor and
    // the door that the hover check needs.
    void SetUp() override { start(addLookPanel); }
};

TEST_F(GameWiringTest, APersonWithoutPanelsShowsNone) { EXPECT_EQ(game().shownInterfacePanel(), nullptr); }

TEST_F(GameWiringPanelTest, TheCurrentPersonsPanelIsShownWithItsStandardCommand) {
    TGamePanel* panel = game().shownInterfacePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->record().getName(), "Commands");
    EXPECT_EQ(panel->selectedCommand().getName(), "Look");
    EXPECT_EQ(game().selectedCommand().getName(), "Look");
    h.window.mouse = TPoint{5, 5};
    h.frame();
    // The hover text joins the selected command and the object under the mouse: Look and Door.
    EXPECT_EQ(game().getHoverText(), "Look Door");
}

}  // namespace
