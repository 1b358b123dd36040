/*
 * Saves a running game, loads it into a fresh controller and checks that both agree, in the fields
 * of the save and in what is live on the screen. The world is written once per test into a
 * temporary directory, and start opens it with a new controller as often as needed. Saving with -1
 * uses the slot selected in the menu, so openMenu has to come first, while a number from 0 up
 * names a bookmark and needs no menu. Records are looked up by name again after each start, since
 * every controller loads its own data. Time passes only as the tests move it on, which lets them
 * check the remaining milliseconds of a wait and a text page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "WiredGame.h"
#include "engine/BagItem.h"
#include "engine/PersonAdapter.h"
#include "engine/SaveArchive.h"
#include "engine/SpeechText.h"
#include "files/Directories.h"
#include "graphics/RendererGuard.h"
#include "graphics/ViewRecord.h"
#include "support/LogCapture.h"

namespace {

constexpr int kCommandButton = 3;
// The menu's one save area: the thumbnails are 64 x 48.
constexpr TRect kSaveArea{10, 10, 73, 57};
// Lies inside the save area, so a click there selects its slot.
constexpr TPoint kInSaveArea{20, 20};
// The shade of the game's frames when the menu is entered, which the thumbnail shows.
constexpr int kGameFrameShade = 170;

// S1 with a floor to walk on, S2, a menu screen with a save area; a condition, a value, a
// second outfit, a panel of two commands, two items on S2, an action that waits 5 s before it
// sets the condition, a long animation of the door and a text of two pages of one second.
void addSaveWorld(TKorvantineAdventure& game, TGameBuilder& build) {
    // Comes before the rest, which then finds S1 and Hero by name.
    addFloor(game, build);
    TDataRef screen = recordNamed(game, TableIndex::Screens, "S1");
    TDataRef hero = recordNamed(game, TableIndex::Persons, "Hero");
    const TDataRef plain = hero.getLink(XmlId::PersonCurrentOutfit);
    TDataRef coat = game.createObject(TableIndex::Outfits, hero, XmlId::PersonOutfits);
    coat.setName("Coat");
    // setWalkFrames is told the person and not the outfit, so the coat is made current while its
    // frames are set. The plain outfit is put back afterwards; otherwise the hero would start in
    // the coat, and a load that lost the outfit would go unnoticed.
    hero.setLink(XmlId::PersonCurrentOutfit, coat);
    build.setWalkFrames(hero, "coat.png", TRect{0, 0, 31, 63});
    hero.setLink(XmlId::PersonCurrentOutfit, plain);
    TDataRef bag = build.addBag("Commands", false);
    // Look is the standard command, so a test that selects Use can tell a restored command from
    // the default one.
    bag.setLink(XmlId::BagStandardCommand, build.addButton(bag, "Look", kCommandButton));
    build.addButton(bag, "Use", kCommandButton);
    hero.setLink(XmlId::PersonCurrentInterface, bag);
    TDataRef yard = build.addScreen("S2", "s2.png", TPoint{640, 480});
    // The items lie on S2, away from the hero, who gets them only when a test gives them to him.
    for (const char* item : {"Key", "Apple"}) build.addObject(yard, item, "item.png", TRect{0, 0, 9, 9});
    TDataRef menu = build.addScreen("Menu", "menu.png", TPoint{640, 480});
    menu.setBool(XmlId::ScreenMenu, true);
    // Both edges belong to the area: 73 - 10 + 1 makes 64 and 57 - 10 + 1 makes 48.
    menu.setRects(XmlId::ScreenSavegameAreas, {kSaveArea});
    menu.setInt(XmlId::ScreenSavegameScrollStep, 1);
    TDataRef lit = build.addCondition(screen, XmlId::ScreenConditions, false);
    lit.setName("Lit");
    lit.setBool(XmlId::ConditionIsVariable, true);
    build.addValue(screen, XmlId::ScreenValues, 0).setName("Score");
    TDataRef waiting = build.addAction(screen, XmlId::ScreenActions, 0);
    waiting.setName("Waiting");
    // The parts run in order, so the condition turns true only when the 5000 ms are over. That
    // makes the time left after a load visible from outside.
    build.addActionPart(waiting, Cmd::Wait).setInt(XmlId::ActionPartInt, 5000);
    build.addActionPart(waiting, Cmd::SetConditionTrue).setLink(XmlId::ActionPartLink, lit);
    TDataRef door = recordNamed(game, TableIndex::Objects, "Door");
    TDataRef glow = game.createObject(TableIndex::Animations, door, XmlId::ObjectAnimations);
    glow.setName("Glow");
    TSpriteDef frame;
    frame.setPath(TFilePath("glow.png"));
    frame.setRect(TRect{0, 0, 9, 9});
    // Three frames and 50 loops make 150 steps with a pause of 100 each, so the animation is still
    // running when the game is saved and again after the load.
    glow.setSprites(XmlId::AnimationSprites, {frame, frame, frame});
    glow.setInt(XmlId::AnimationPause, 100);
    glow.setInt(XmlId::AnimationNumberOfLoops, 50);
    // The save's name begins with this text, as in "Hall 7.3.2005, 9:05h".
    build.addText(screen, XmlId::ScreenName, {"Hall"});
    // The text is said by a part of an action that never runs.
    TDataRef says = build.addAction(screen, XmlId::ScreenActions, 0);
    TDataRef pages = build.addActionPart(says, Cmd::ShowText).getLink(XmlId::ActionPartLink);
    pages.setName("Pages");
    // The tag splits the text into the pages "One" and "Two" and gives the first its one second.
    build.setText(pages, {"One<p1s>Two"});
}

class GameSaveRoundTripTest : public ::testing::Test {
protected:
    GameSaveRoundTripTest() {
        // Set before any game runs, so that its temporary files stay inside the test's own
        // directory.
        setTempDirectory(dir.file("tmp"));
        file = writeStartGame(dir, "game.kvd", false, addSaveWorld);
    }
    ~GameSaveRoundTripTest() override {
        // The game goes first, while the view and the directories it works with are still in
        // place. Then the shared view and directories are put back, so that the next test does not
        // inherit them.
        h.reset();
        currentView.reset();
        resetDirectories();
    }

    // A new game controller on the game file, on its first screen after a few frames.
    void start() {
        // The old game must be gone before the new one is built. With the assignment alone, both
        // would exist for a moment and share the global state.
        h.reset();
        h = std::make_unique<TWiredGame>();
        // The steps depend on each other in this order. A failing ASSERT leaves only this helper,
        // not the test that called it, so later failures in a test may have their cause here.
        ASSERT_TRUE(game().setGameFile(h->window, file, false));
        ASSERT_TRUE(game().initialize(""));
        ASSERT_TRUE(game().startGame(false));
        // A fixed time makes the save's name the same on each run.
        game().setLocalTime([] { return TLocalTime{7, 3, 2005, 9, 5}; });
        game().enterFirstScreen();
        // Keeps the mouse off the door at 300, 400 and clear of the window's edges, so the frames
        // neither hover nor scroll.
        h->window.mouse = TPoint{600, 100};
        for (int i = 0; i < 3; ++i) h->frame();
    }
    TGame& game() { return *h->game; }
    TKorvantineAdventure& data() { return game().getGameData(); }
    TDataRef record(int table, const std::string& name) { return recordNamed(data(), table, name); }
    // Answers whoever is the current person, which is not Hero after a switch. There must be a
    // current person, as the pointer is not checked.
    TPerson& hero() { return *TPersonAdapter::personOf(game().getCurrentPerson()); }
    TDataRef condition() { return record(TableIndex::Conditions, "Lit"); }
    TDataRef value() { return record(TableIndex::Values, "Score"); }
    // Null when the animation is not running. The pointer belongs to the engine, so fetch it anew
    // after a frame or a load.
    const TRunningAnimation* glow() {
        for (const auto& instance : game().getEngine().animations().instances())
            if (instance->record() == record(TableIndex::Animations, "Glow")) return instance.get();
        return nullptr;
    }
    // Answers null for several texts as well as for none, so a load that added the text twice
    // would fail the test.
    const TSpeechText* backgroundText() {
        const std::vector<TSpeechText*>& live = game().getEngine().texts().texts();
        return live.size() == 1 ? live.front() : nullptr;
    }
    // The menu, entered from the game frames of the shade, with its save area clicked.
    void openMenu() {
        // The shade is set only while the menu is being entered and is 0 afterwards. A thumbnail
        // with the shade 170 therefore comes from the last game frame and not from the menu.
        h->graphics.frameShade = kGameFrameShade;
        game().enterScreen(record(TableIndex::Screens, "Menu"), false);
        h->graphics.frameShade = 0;
        game().getScreenView().getSaveSlots().selectAt(kInSaveArea);
    }
    // The game in the middle of things: the hero in his coat at (200, 440) facing up, the
    // condition false until the action's wait ends, a value, two items and the Use command,
    // the inventory hidden, the door's animation, a
    // background text 300 ms into its first page, hidden panels and cursor.
    void playUntilTheSave() {
        game().setOutfit(hero().getObject(), record(TableIndex::Outfits, "Coat"));
        game().placeOnScreen(hero().getObject(), TPoint{200, 440}, 90, record(TableIndex::Screens, "S1"));
        value().setInt(XmlId::ValueInt, 7);
        game().runAction(record(TableIndex::Actions, "Waiting"));
        // Lets the action begin its wait before the other things are started.
        h->frame();
        TSceneElement* door = game().findElement(record(TableIndex::Objects, "Door"));
        ASSERT_NE(door, nullptr);
        ASSERT_NE(game().startAnimation(record(TableIndex::Animations, "Glow"), *door), nullptr);
        game().addBackgroundText(record(TableIndex::Texts, "Pages"), TDataRef(), hero().getObject().getLink(XmlId::PersonFont),
                                 TPoint{50, 50});
        game().giveItem(hero().getObject(), record(TableIndex::Objects, "Key"));
        game().giveItem(hero().getObject(), record(TableIndex::Objects, "Apple"));
        game().selectCommand(record(TableIndex::Buttons, "Use"));
        // True means the inventory; the interface panel stays visible by itself, though hidePanels
        // then hides both for the time being.
        game().getCurrentPerson()->setPanelVisible(true, false);
        game().hidePanels();
        game().hideCursor();
        // Together these two frames pass 300 ms, which leaves 700 of the page's 1000 ms and 4700
        // of the wait's 5000 ms.
        h->frame(100);
        h->frame(200);
    }

    // The save fields the game writes for its state now; the save state is cleared again.
    std::vector<std::string> storedFields() {
        // Writes the state into the game's own records, where the fields below are read. The
        // result is a list of plain strings, so the states of two controllers can be compared
        // although their records differ.
        game().storeState();
        const TDataRef root = data().getRoot();
        const TDataRef person = hero().getObject();
        std::vector<std::string> fields = {
            root.getString(XmlId::SaveGameName),
            root.getLink(XmlId::GameCurrentPerson).getName(),
            root.getLink(XmlId::GameCurrentScreen).getName(),
            at(root.getPoint(XmlId::GameCurrentScreenScrollPos)),
            at(root.getPoint(XmlId::GameScrollToPoint)),
            std::to_string(root.getBool(XmlId::GameScrollTo)),
            std::to_string(root.getBool(XmlId::GameBagHiddenByUser)),
            std::to_string(root.getBool(XmlId::GameCursorHiddenByUser)),
            root.getLink(XmlId::GameDestinationCommand).getName(),
            std::to_string(data().getObjectCount(TableIndex::ActionsSave)),
            std::to_string(data().getObjectCount(TableIndex::AnimationsSave)),
            std::to_string(data().getObjectCount(TableIndex::TextsSave)),
            person.getLink(XmlId::PersonScreen).getName(),
            at(person.getPoint(XmlId::PersonPosition)),
            std::to_string(person.getInt(XmlId::PersonDirectionIndex)),
        };
        // Without this the save records would remain in the data, and a later save or call would
        // find them there.
        data().clearSaveState();
        return fields;
    }

    // Declared before the game, so the directory is removed only after the game has let go of its
    // files.
    TTempDir dir;
    std::string file;
    std::unique_ptr<TWiredGame> h;
};

TEST_F(GameSaveRoundTripTest, ASavedGameComesBackInANewController) {
    start();
    playUntilTheSave();
    // Taken before the menu is opened, since it has to describe the game screen and not the menu.
    const std::vector<std::string> before = storedFields();
    EXPECT_EQ(before[0], "Hall 7.3.2005, 9:05h");

    ASSERT_NE(glow(), nullptr);
    const int frame = glow()->currentFrame();
    openMenu();
    // Longer than both the wait and the page. If time in the menu counted, both would be over in
    // the save.
    h->clock.advance(10000);
    ASSERT_TRUE(game().saveGame(-1));
    // The new slot shows the save.
    const auto& slots = game().getScreenView().getSaveSlots().slots();
    ASSERT_EQ(slots.size(), 1u);
    // The first save gets the number 1, and its file is savegame01.dat.
    EXPECT_EQ(slots[0]->getNumber(), 1);
    EXPECT_TRUE(slots[0]->isActive());

    start();
    EXPECT_EQ(game().currentScreen(), record(TableIndex::Screens, "S1"));
    // The new controller knows nothing of the saved game yet, so what is found after the load must
    // come from the save.
    EXPECT_EQ(glow(), nullptr);
    openMenu();
    h->frame();
    // The cursor is visible before the load, so its being hidden afterwards is the work of the
    // save.
    ASSERT_TRUE(game().getCursor()->isVisible());
    h->clock.advance(5000);
    ASSERT_TRUE(game().loadGame(-1));
    EXPECT_EQ(game().currentScreen(), record(TableIndex::Screens, "S1"));
    EXPECT_FALSE(game().getScreenView().isMenuMode());
    EXPECT_EQ(at(hero().getPosition()), "(200,440)");
    EXPECT_EQ(hero().getObject().getLink(XmlId::PersonCurrentOutfit).getName(), "Coat");
    EXPECT_EQ(value().getInt(XmlId::ValueInt), 7);
    std::vector<std::string> items;
    for (const auto& item : TPersonAdapter::adapterOf(game(), hero())->panels().getItems())
        items.push_back(item->getObject().getName());
    // The key was given first and the apple second, yet the panel lists the apple first; the load
    // must keep this order.
    EXPECT_EQ(items, (std::vector<std::string>{"Apple", "Key"}));
    EXPECT_EQ(game().selectedCommand(), record(TableIndex::Buttons, "Use"));
    EXPECT_TRUE(game().getCurrentPerson()->isPanelVisible(false));
    EXPECT_FALSE(game().getCurrentPerson()->isPanelVisible(true));
    EXPECT_TRUE(game().arePanelsHidden());
    EXPECT_TRUE(game().isCursorHidden());
    EXPECT_FALSE(game().getCursor()->isVisible());
    ASSERT_NE(glow(), nullptr);
    EXPECT_EQ(glow()->currentFrame(), frame);
    EXPECT_EQ(glow()->owner(), record(TableIndex::Objects, "Door"));
    ASSERT_NE(backgroundText(), nullptr);
    EXPECT_EQ(backgroundText()->getCurrentPage(), "One");
    // Storing the loaded state again must give the same fields, including the numbers of saved
    // actions, animations and texts.
    EXPECT_EQ(storedFields(), before);

    // The page had 700 ms left, the wait 4700 ms: neither counts the menus.
    h->frame(400);
    // 400 ms are still within the 700 left; the next 400 make 800 and turn the page.
    EXPECT_EQ(backgroundText()->getCurrentPage(), "One");
    h->frame(400);
    EXPECT_EQ(backgroundText()->getCurrentPage(), "Two");
    EXPECT_FALSE(condition().getBool(XmlId::ConditionInitialValue));
    // Makes 4500 ms since the load, 200 short of the wait's end. The next 200 reach it exactly,
    // and one more frame lets the action go on to its second part.
    h->frame(3700);
    EXPECT_FALSE(condition().getBool(XmlId::ConditionInitialValue));
    h->frame(200);
    h->frame();
    EXPECT_TRUE(condition().getBool(XmlId::ConditionInitialValue));
}

TEST_F(GameSaveRoundTripTest, TheThumbnailIsTheGameFrameAndABookmarkHasNone) {
    start();
    openMenu();
    ASSERT_TRUE(game().saveGame(-1));
    // A number from 0 up is written as a bookmark, whatever slot is selected.
    ASSERT_TRUE(game().saveGame(3));
    TSaveArchive save;
    ASSERT_TRUE(save.open(dir.file("savegames/savegame01.dat")));
    const TFilePath copy(dir.file("thumb.png"));
    ASSERT_TRUE(save.extract("kvp_savepic1.png", copy));
    // Held in a variable so that it lives until the picture is loaded; as a temporary it would end
    // with its own statement.
    const auto loading = TRendererGuard::pictureLoader();
    TSprite thumbnail;
    ASSERT_TRUE(thumbnail.load(copy.getFullName()));
    EXPECT_EQ(thumbnail.getWidth(), 64);
    EXPECT_EQ(thumbnail.getHeight(), 48);
    const TPixelBuffer& picture = thumbnail.getPicture();
    // Looks at the red byte of the first pixel, which comes first or third depending on the
    // buffer's byte order.
    EXPECT_EQ(picture.pixels()[picture.redFirst ? 0 : 2], kGameFrameShade);
    TSaveArchive bookmark;
    ASSERT_TRUE(bookmark.open(dir.file("savegames/bookmark03.dat")));
    EXPECT_TRUE(bookmark.hasMember("kvp_savedata3.xml"));
    EXPECT_FALSE(bookmark.hasMember("kvp_savepic3.png"));
}

TEST_F(GameSaveRoundTripTest, AFailedSaveOrLoadChangesNeitherTheGameNorThePreviousSave) {
    start();
    openMenu();
    ASSERT_TRUE(game().saveGame(-1));
    // The bytes of the good save serve twice: to show that a failed save leaves the file alone,
    // and as raw material for the damaged ones.
    const std::string saved = dir.read("savegames/savegame01.dat");
    // No frame is kept any more: the thumbnail cannot be made.
    h->graphics.freeSnapshot();
    {
        TLogCapture log;
        EXPECT_FALSE(game().saveGame(-1));
        EXPECT_TRUE(log.contains("SaveGame: SaveSnapshot failed"));
    }
    EXPECT_EQ(dir.read("savegames/savegame01.dat"), saved);

    // The running game is moved away from what was saved: S2 instead of S1 and the value 3 instead
    // of 0. Even a partly applied load would show.
    game().enterScreen(record(TableIndex::Screens, "S2"), false);
    game().placeOnScreen(hero().getObject(), TPoint{100, 300}, 180, record(TableIndex::Screens, "S2"));
    value().setInt(XmlId::ValueInt, 3);
    const std::vector<std::string> running = storedFields();
    // Half a save, a save short of its last byte, text that is no archive, and an empty file; each
    // must be refused before the game changes.
    const std::string damaged[] = {saved.substr(0, saved.size() / 2), saved.substr(0, saved.size() - 1),
                                   "KVN not a save at all", ""};
    for (const std::string& bytes : damaged) {
        // Number 5 is read from bookmark05.dat, so each round replaces the file that the load
        // opens.
        dir.write("savegames/bookmark05.dat", bytes);
        TLogCapture log;
        EXPECT_FALSE(game().loadGame(5));
        EXPECT_EQ(game().currentScreen(), record(TableIndex::Screens, "S2"));
        EXPECT_EQ(value().getInt(XmlId::ValueInt), 3);
        EXPECT_EQ(storedFields(), running);
    }
}

TEST_F(GameSaveRoundTripTest, WithoutASelectedSlotOrWithANegativeBookmarkNothingHappens) {
    start();
    // The menu is entered without a click, so it has no selected slot, which is what -1 asks for.
    // Other negative numbers are taken as bookmarks and refused.
    game().enterScreen(record(TableIndex::Screens, "Menu"), false);
    TLogCapture log;
    EXPECT_FALSE(game().saveGame(-1));
    EXPECT_FALSE(game().loadGame(-1));
    EXPECT_FALSE(game().saveGame(-2));
    EXPECT_FALSE(game().loadGame(-7));
    EXPECT_TRUE(log.contains("no save slot is selected"));
    EXPECT_TRUE(log.contains("no bookmark -2"));
    EXPECT_EQ(game().getScreenView().getSaveSlots().slots().size(), 0u);
}

TEST_F(GameSaveRoundTripTest, TheSaveListScrollsThroughTheMenusSlots) {
    start();
    openMenu();
    ASSERT_TRUE(game().saveGame(-1));
    game().getScreenView().getSaveSlots().selectAt(kInSaveArea);
    game().scrollSaveList(false);
    // With one save the list moves one step, and the second call leaves it there; true scrolls
    // back to the start.
    EXPECT_EQ(game().getScreenView().getSaveSlots().firstShown(), 1);
    game().scrollSaveList(false);
    EXPECT_EQ(game().getScreenView().getSaveSlots().firstShown(), 1);
    game().scrollSaveList(true);
    EXPECT_EQ(game().getScreenView().getSaveSlots().firstShown(), 0);
}

// Sidekick also starts at the door.
void addSidekick(TKorvantineAdventure& game, TGameBuilder& build) {
    // Has to come first, as it completes Hero, whose font is shared here.
    addSaveWorld(game, build);
    TDataRef font = recordNamed(game, TableIndex::Persons, "Hero").getLink(XmlId::PersonFont);
    TDataRef door = recordNamed(game, TableIndex::Objects, "Door");
    TDataRef sidekick = build.addPerson("Sidekick", font, door);
    build.setWalkFrames(sidekick, "sidekick.png", TRect{0, 0, 31, 63});
}

TEST_F(GameSaveRoundTripTest, ALoadMakesTheSavedPersonCurrent) {
    // Replaces the fixture's game file before start reads it.
    file = writeStartGame(dir, "two.kvd", false, addSidekick);
    start();
    const TDataRef sidekick = record(TableIndex::Persons, "Sidekick");
    game().switchPerson(sidekick, TDataRef(), false);
    ASSERT_EQ(game().currentPerson(), sidekick);
    ASSERT_TRUE(game().saveGame(2));
    start();
    // A new controller begins with Hero, the game's first person, so only the load can make the
    // other one current.
    ASSERT_EQ(game().currentPerson(), record(TableIndex::Persons, "Hero"));
    ASSERT_TRUE(game().loadGame(2));
    EXPECT_EQ(game().currentPerson(), record(TableIndex::Persons, "Sidekick"));
}

TEST(SaveGameNameTest, DayMonthAndHourHaveNoLeadingZeros) {
    struct TCase {
        TLocalTime time;
        const char* name;
    };
    // The minutes have two digits and the year four, so the year 987 becomes 0987 and midnight
    // 0:00h.
    const TCase cases[] = {
        {{7, 3, 2005, 9, 5}, "Hall 7.3.2005, 9:05h"},
        {{31, 12, 1999, 23, 59}, "Hall 31.12.1999, 23:59h"},
        {{1, 1, 987, 0, 0}, "Hall 1.1.0987, 0:00h"},
    };
    for (const TCase& c : cases) EXPECT_EQ(saveGameName("Hall", c.time), c.name);
}

TEST(ViewScrollerRestoreTest, UnknownFollowStatesAreIdle) {
    struct TCase {
        int horizontal, vertical;
        int restoredHorizontal, restoredVertical;
    };
    // 1 and 2 are valid horizontally, 3 and 4 vertically. The pair 3, 1 has known numbers on the
    // wrong axes, so both become 0 like the unknown ones, while the target and its flag are
    // restored in each case.
    const TCase cases[] = {{1, 3, 1, 3}, {2, 4, 2, 4}, {3, 1, 0, 0}, {-1, 99, 0, 0}};
    for (const TCase& c : cases) {
        TViewScroller scroller;
        scroller.restore(TPoint{40, 50}, true, c.horizontal, c.vertical);
        EXPECT_EQ(scroller.horizontalFollow(), c.restoredHorizontal);
        EXPECT_EQ(scroller.verticalFollow(), c.restoredVertical);
        EXPECT_TRUE(scroller.isScrollingToPoint());
        EXPECT_EQ(at(scroller.scrollTarget()), "(40,50)");
    }
}

}  // namespace
