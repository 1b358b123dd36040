// The interpreter's commands on persons, screens, the interface, sound and animations, each
// run as the one part of an action against the fake game, in normal and in skip mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "engine/RunningAnimations.h"
#include "engine/SceneElement.h"
#include "engine/SkipTarget.h"
#include "schema/TableIndex.h"

namespace {

// An element that remembers what the commands did to it.
class TMarkedElement : public TSceneElement {
public:
    using TSceneElement::TSceneElement;
    // Stores 0 or 1 without calling the base class, so the test sees exactly what the command
    // asked for.
    void setHighlighted(bool on) override { highlighted = on ? 1 : 0; }
    void addAnimation(TAnimationInstance* animation) override { added.push_back(animation); }

    // Stays -1 until a highlight command arrives, which tells an ignored command from one that
    // switched the highlight off.
    int highlighted = -1;
    std::vector<TAnimationInstance*> added;
};

// Each test builds one-part actions, runs them for a single step and compares the calls that the
// fake services recorded. Hero is the current person and S1 the current screen, so a part that
// names neither acts on these.
class SceneCommandsTest : public ::testing::Test {
protected:
    SceneCommandsTest() {
        h.services.person = hero;
        h.services.personScreen = h.screen;
        h.services.screen = h.screen;
        door.setName("Door");
        // Differs from the door's rectangle at (0,0), so the scroll test shows that the position
        // property is used.
        door.setPoint(XmlId::ObjectPosition, TPoint{30, 40});
        other.setName("Hall");
    }

    // The calls of one part run once; skip records the skip target.
    std::vector<std::string> run(const TPartRow& row, bool skip = false, const std::string& path = "") {
        TDataRef record = h.action("a", {row});
        if (!path.empty()) {
            TDataRefList parts;
            record.getLinkList(XmlId::ActionActionParts, parts);
            TDataRef part = parts.at(0);
            // A part row carries no path here, so it is written to the part's record before the
            // running action is made from it.
            part.setPath(XmlId::ActionPartPath, TFilePath(path));
        }
        // Cleared after the records are built and just before the step, so the result holds only
        // what this part caused.
        h.services.calls.clear();
        // Kept in the fixture so that tests can read finished, paused and continuePart after the
        // step. The next run replaces it.
        entry = std::make_unique<TRunningAction>(h.engine, record);
        // The target is passed in skip mode only. It is not reset between runs, so a later run
        // sees what an earlier one recorded.
        entry->step(skip, skip ? &target : nullptr);
        return h.services.calls;
    }
    using TCalls = std::vector<std::string>;

    TEngineHarness h;
    TDataRef hero = h.person("Hero");
    TDataRef guest = h.person("Guest");
    TDataRef door = h.build.addObject(h.screen, "Door", "door.png", TRect{0, 0, 10, 10});
    TDataRef other = h.build.addScreen("Hall", "hall.png", TPoint{640, 480});
    TSkipTarget target;
    std::unique_ptr<TRunningAction> entry;
};

// Gives an animation record one frame, so that it can run.
void giveFrame(TDataRef& animation) {
    TSpriteDef picture;
    picture.setPath(TFilePath("frame.png"));
    picture.setRect(TRect{0, 0, 9, 19});
    animation.setSprites(XmlId::AnimationSprites, {picture});
}

// A part lists the command code, a record, two numbers and a second record, in that order.
struct TRow {
    const char* what;
    TPartRow part;
    std::vector<std::string> calls;
};

TEST_F(SceneCommandsTest, PersonCommandsReachTheNamedOrTheCurrentPerson) {
    TDataRef follow = h.action("follow", {});
    follow.setName("Then");
    TDataRef bag = h.build.addBag("Bag", false);
    // Where the second record names the person, leaving it out selects Hero. Commands such as 47,
    // 58 and 87 take the person from the first record instead. For 85 the first number picks who
    // follows: 1 makes Hero follow Guest, 0 makes Guest follow Hero, and the second number is
    // handed on as given. An empty bag or font reaches the services as a dash.
    const TRow rows[] = {
        {"AddItem", {17, door, 0, 0, guest}, {"giveItem Guest Door"}},
        {"AddItem to the current person", {17, door}, {"giveItem Hero Door"}},
        {"RemoveItem", {18, door, 0, 0, guest}, {"removeItem Guest Door"}},
        {"RemoveAllItems", {80, TDataRef(), 0, 0, guest}, {"removeAllItems Guest"}},
        {"MoveAllItems", {81, hero, 0, 0, guest}, {"moveAllItems Hero Guest"}},
        {"WalkToObject", {31, door, 0, 0, guest}, {"walkToObject Guest Door"}},
        {"WalkToObject (97)", {97, door}, {"walkToObject Hero Door"}},
        {"WalkToObject without an object", {31}, {}},
        {"WalkToPoint", {47, guest, 5, 6}, {"walkToPoint Guest (5,6)"}},
        {"WalkToPoint (96)", {96, TDataRef(), 7, 8}, {"walkToPoint Hero (7,8)"}},
        {"StopWalking", {87, guest}, {"stopWalking Guest"}},
        {"FollowPerson: the current person follows", {85, guest, 1, 80, follow}, {"follow 80 Hero Guest Then"}},
        {"FollowPerson: the person follows", {85, guest, 0, 90, follow}, {"follow 90 Guest Hero Then"}},
        {"StopFollowing", {86, guest}, {"stopFollowing Guest"}},
        {"SetPersonDirection", {58, guest, 200}, {"setPersonDirection 200 Guest"}},
        {"SetPersonSpeed", {82, guest, 350}, {"setPersonSpeed 350 Guest"}},
        {"SetPersonInterface", {90, bag, 0, 0, guest}, {"setPersonBag interface Guest Bag"}},
        {"SetPersonInventory", {91, TDataRef(), 0, 0, guest}, {"setPersonBag inventory Guest -"}},
        {"SetPersonFont of another person", {89, TDataRef(), 0, 0, guest}, {}},
        {"SetPersonFont of the current person", {89}, {"setCurrentFont -"}},
    };
    for (const TRow& row : rows) EXPECT_EQ(run(row.part), row.calls) << row.what;
}

TEST_F(SceneCommandsTest, SkipModeWalksQuietlyAndWaitsForNothing) {
    // Skipping still sends the walk, but marks it quiet, so the person ends up where later parts
    // expect them.
    EXPECT_EQ(run({31, door}, true), (TCalls{"walkToObject quiet Hero Door"}));
    EXPECT_EQ(run({47, guest, 1, 2}, true), (TCalls{"walkToPoint quiet Guest (1,2)"}));
    h.services.walking = true;
    // Guest is still walking, yet the wait ends at once because skip mode must not block.
    run({32, guest}, true);
    EXPECT_TRUE(entry->finished);
    run({32, guest});
    EXPECT_FALSE(entry->finished);
    // In normal mode the entry stays unfinished and points at part 0, the waiting part itself, so
    // the wait is tested again on the next step.
    EXPECT_EQ(entry->continuePart, 0);
    h.services.walking = false;
    run({32, guest});
    EXPECT_TRUE(entry->finished);
}

TEST_F(SceneCommandsTest, ChangeCurrentPersonWaitsForNoTextAndRecordsTheSkipTarget) {
    EXPECT_EQ(run({12, guest, 1}), (TCalls{"switchPerson fade Guest S1"}));
    // With the main text busy the command is dropped rather than delayed: no call is made and the
    // entry still finishes.
    h.services.mainTextIdle = false;
    EXPECT_EQ(run({12, guest, 0}), TCalls{});
    EXPECT_TRUE(entry->finished);
    // Skip mode switches nobody. It records Guest and the screen Guest is on, even though the main
    // text is still busy.
    EXPECT_EQ(run({12, guest}, true), TCalls{});
    EXPECT_EQ(target.person, guest);
    EXPECT_EQ(target.screen, h.screen);
}

TEST_F(SceneCommandsTest, OutfitCommentSetWalkingSoundAndHiding) {
    // The part names only the outfit, so its wearer has to be found through the record that owns
    // it; Hero, the current person, is not touched.
    TDataRef outfit = h.game.createObject(TableIndex::Outfits, guest, XmlId::PersonOutfits);
    outfit.setName("Coat");
    EXPECT_EQ(run({51, outfit}), (TCalls{"setOutfit Guest Coat"}));
    // Once the outfit is the worn one, the same command makes no call.
    guest.setLink(XmlId::PersonCurrentOutfit, outfit);
    EXPECT_EQ(run({51, outfit}), TCalls{});

    TDataRef comments = h.game.createObject(TableIndex::CommentSets, h.game.getRoot(), XmlId::CommentSets);
    run({52, comments, 0, 0, guest});
    // The comment set is written to the person's record, so the check reads the record instead of
    // the call list.
    EXPECT_EQ(guest.getLink(XmlId::PersonCurrentCommentSet), comments);

    EXPECT_EQ(run({88, guest}, false, "/s/steps.wav"), (TCalls{"setWalkingSound /s/steps.wav Guest"}));

    TMarkedElement element(guest);
    // Registers the element for Guest's record, which is how the command can find it. The first
    // number then decides: 1 deactivates, 2 activates again.
    h.services.elements.emplace_back(guest, &element);
    run({98, guest, 1});
    EXPECT_FALSE(element.isActive());
    run({98, guest, 2});
    EXPECT_TRUE(element.isActive());
}

// The last column is the pause state left after the step. The hook sets the pause on a screen
// change, so false after 10 or 46 means the command let its own action go on, while 54 leaves it
// paused. For 60 the number is inverted: 0 switches following on, 1 off.
TEST_F(SceneCommandsTest, ScreenCommandsAndWhichOfThemLetTheActionGoOnInAMenu) {
    struct TScreenRow {
        const char* what;
        TPartRow part;
        bool skip;
        std::vector<std::string> calls;
        bool paused;
    };
    const TScreenRow rows[] = {
        {"PlacePersonAndShowScreen", {10, door, 1, 0, guest}, false, {"changeScreenToObject fade Guest Door"}, false},
        {"PlacePersonAndShowScreen skipped", {10, door}, true, {}, false},
        {"ChangeScreen", {46, other, 0}, false, {"enterScreen Hall"}, false},
        {"ChangeScreen to nothing", {46}, false, {}, false},
        {"ShowPersonScreen", {54, guest, 1}, false, {"enterScreen fade S1"}, true},
        {"ShowPersonScreen skipped", {54, guest}, true, {}, false},
        {"PlacePerson", {50, door, 0, 0, guest}, false, {"movePersonToObject Guest Door"}, false},
        {"ScrollToObject", {48, door}, false, {"startScrollToPoint centred (30,40)", "setScrollEnabled off"}, false},
        {"ScrollToPoint", {49, TDataRef(), 3, 4}, false, {"startScrollToPoint (3,4)", "setScrollEnabled off"}, false},
        {"ViewFollowPerson on", {60, guest, 0}, false, {"setFollowedPerson Guest", "setFollowPerson on"}, false},
        {"ViewFollowPerson off", {60, guest, 1}, false, {"setFollowedPerson Guest", "setFollowPerson off"}, false},
        {"ScrollSaveSlotsForward", {62}, false, {"scrollSaveList down"}, false},
        {"ScrollSaveSlotsBack", {63}, false, {"scrollSaveList up"}, false},
    };
    // Each screen change enters a menu, which pauses every running action.
    h.services.onScreenChange = [&] { entry->paused = true; };
    // The screen change hook can use entry because run assigns it before calling step.
    for (const TScreenRow& row : rows) {
        EXPECT_EQ(run(row.part, row.skip), row.calls) << row.what;
        EXPECT_EQ(entry->paused, row.paused) << row.what;
    }
    // A skipped screen change only records where it would lead: first the screen the door is on,
    // then Hall, which replaces it.
    run({10, door}, true);
    EXPECT_EQ(target.screen, h.screen);
    run({46, other}, true);
    EXPECT_EQ(target.screen, other);
}

TEST_F(SceneCommandsTest, InterfaceCommands) {
    TDataRef bag = h.build.addBag("Bag", false);
    TDataRef use = h.build.addButton(bag, "Use", 1);
    TDataRef look = h.build.addButton(bag, "Look", 2);
    TDataRef cursor = h.game.createObject(TableIndex::Cursors, h.game.getRoot(), XmlId::Cursors);
    cursor.setName("Hand");
    // The visibility commands 56 and 57 pass their number on as the mode. The rows with 3 and -1
    // show that a number outside 0 to 2 is ignored.
    const TRow rows[] = {
        {"ShowCursor", {41}, {"showCursor"}},
        {"HideCursor", {42}, {"hideCursor"}},
        {"ShowPanels", {43}, {"showPanels"}},
        {"HidePanels", {44}, {"hidePanels"}},
        {"SelectCommand", {45, use}, {"selectCommand Use"}},
        {"SetInterfaceVisible hide", {56, TDataRef(), 0}, {"setPanelVisible interface 0"}},
        {"SetInterfaceVisible toggle", {56, TDataRef(), 2}, {"setPanelVisible interface 2"}},
        {"SetInterfaceVisible other", {56, TDataRef(), 3}, {}},
        {"SetInventoryVisible show", {57, TDataRef(), 1}, {"setPanelVisible inventory 1"}},
        {"SetInventoryVisible negative", {57, TDataRef(), -1}, {}},
        {"SetCursor", {94, cursor}, {"showCursorRecord Hand"}},
        {"SetCursor empty", {94}, {"setScreenCursor S1"}},
        {"RememberPointedElement", {99}, {"rememberElement"}},
        {"ClickRememberedElement", {100}, {"clickRememberedElement"}},
        {"ForgetRememberedElement", {106}, {"forgetRememberedElement"}},
    };
    for (const TRow& row : rows) EXPECT_EQ(run(row.part), row.calls) << row.what;
    // The same empty cursor part now reports the menu form, since the screen's menu flag is read
    // when the command runs.
    h.screen.setBool(XmlId::ScreenMenu, true);
    EXPECT_EQ(run({94}), (TCalls{"setScreenCursor menu S1"}));

    TMarkedElement useButton(use), lookButton(look);
    h.services.elements = {{use, &useButton}, {look, &lookButton}};
    h.services.command = use;
    // Use is the selected command, so its button is left alone and the marker keeps -1.
    run({105, use, 0});
    EXPECT_EQ(useButton.highlighted, -1);
    run({105, look, 0});
    EXPECT_EQ(lookButton.highlighted, 0);
    // A number other than zero counts as on, not just 1.
    run({105, look, 5});
    EXPECT_EQ(lookButton.highlighted, 1);
}

TEST_F(SceneCommandsTest, SoundCommandsScaleByTheHostVolumes) {
    h.services.volumes[TCommandServices::kSoundVolume] = 50;
    h.services.volumes[TCommandServices::kMusicVolume] = 80;
    // Names the current screen's music in a different case from the later volume command, which
    // must still recognise it.
    h.screen.setPath(XmlId::BackgroundMusic, TFilePath("/m/Theme.mp3"));
    // Music keeps its own volume of 70 in the call, although the music volume is 80.
    EXPECT_EQ(run({11, TDataRef(), -20, 70}, false, "/m/a.mp3"), (TCalls{"playMusic /m/a.mp3 -20 70"}));
    // Sounds are scaled by the sound volume: 90 * 50 / 100 = 45.
    EXPECT_EQ(run({24, TDataRef(), 10, 90}, false, "/s/a.wav"), (TCalls{"playSound /s/a.wav 10 45"}));
    EXPECT_EQ(run({72, TDataRef(), 0, 100}, false, "/s/b.wav"), (TCalls{"playSound /s/b.wav 0 50 loop"}));
    EXPECT_EQ(run({73}, false, "/s/b.wav"), (TCalls{"stopSound /s/b.wav"}));
    // Stopping is carried out in skip mode too, unlike starting a sound.
    EXPECT_EQ(run({73}, true, "/s/b.wav"), (TCalls{"stopSound /s/b.wav"}));
    // This path matches the screen's music apart from case, so the music volume applies: 50 * 80 /
    // 100 = 40. The next path is an ordinary sound: 50 * 50 / 100 = 25.
    EXPECT_EQ(run({77, TDataRef(), 5, 50}, false, "/m/theme.MP3"), (TCalls{"setSoundVolume /m/theme.MP3 40 5"}));
    EXPECT_EQ(run({77, TDataRef(), 5, 50}, false, "/s/a.wav"), (TCalls{"setSoundVolume /s/a.wav 25 5"}));
    // Sounds are paused before the movie and resumed after it, in this order.
    EXPECT_EQ(run({66, TDataRef(), 1}, false, "/v/intro.avi"),
              (TCalls{"pauseAllSounds", "playMovie /v/intro.avi scaled", "resumeAllSounds"}));

    EXPECT_EQ(run({24}, true, "/s/a.wav"), TCalls{});
    EXPECT_EQ(run({66}, true, "/v/intro.avi"), TCalls{});
    // Skipped music is not played but recorded in the target, while skipped sounds and movies
    // leave no call.
    EXPECT_EQ(run({11}, true, "/m/a.mp3"), TCalls{});
    EXPECT_EQ(target.music.getFullName(), "/m/a.mp3");

    // Without a sound manager these commands do nothing, including the volume changes 74 to 76.
    h.services.soundManager = false;
    for (int code : {11, 24, 59, 66, 72, 73, 74, 75, 76, 77})
        EXPECT_EQ(run({code}, false, "/s/a.wav"), TCalls{}) << code;
}

TEST_F(SceneCommandsTest, SetScreenMusicPlaysAtOnceOnlyOnTheCurrentScreen) {
    // Hall is not the current screen, so its record takes the path, balance and volume but nothing
    // is played.
    EXPECT_EQ(run({59, other, 10, 60}, false, "/m/hall.mp3"), TCalls{});
    EXPECT_EQ(other.getPath(XmlId::BackgroundMusic).getFullName(), "/m/hall.mp3");
    EXPECT_EQ(other.getInt(XmlId::ScreenMusicBalance), 10);
    EXPECT_EQ(other.getInt(XmlId::ScreenMusicVolume), 60);
    target.music = TFilePath("/m/old.mp3");
    // An empty record means the current screen, whose music starts even in skip mode. The older
    // recorded track is then cleared, as it no longer holds.
    EXPECT_EQ(run({59, TDataRef(), 0, 40}, true, "/m/room.mp3"), (TCalls{"playMusic /m/room.mp3 0 40"}));
    EXPECT_TRUE(target.music.isEmpty());
}

TEST_F(SceneCommandsTest, VolumeChangesStayWithinZeroToHundred) {
    struct TVolumeRow {
        int command;
        int operation;
        int by;
        int before;
        int after;
    };
    // Operation 0 sets, 1 subtracts and 2 adds, while 7 changes nothing. Results are held within
    // the range: 90 + 30 = 120 becomes 100 and 20 - 30 = -10 becomes 0. In the last row 90 +
    // 2147483647 exceeds a 32-bit int, so a plain int sum would overflow before it could be
    // limited.
    const TVolumeRow rows[] = {
        {74, 2, 30, 90, 100}, {74, 1, 30, 20, 0}, {74, 0, 55, 20, 55}, {74, 0, 300, 20, 100},
        {74, 7, 30, 20, 20},  {75, 2, 5, 50, 55},  {76, 1, 5, 50, 45},  {74, 2, 2147483647, 90, 100},
    };
    for (const TVolumeRow& row : rows) {
        // Relies on the volume kinds being numbered from 0 in the order of commands 74, 75 and 76.
        const auto which = static_cast<TCommandServices::TVolume>(row.command - 74);
        h.services.volumes[which] = row.before;
        run({row.command, TDataRef(), row.operation, row.by});
        EXPECT_EQ(h.services.volumes[which], row.after) << row.command << " " << row.operation << " " << row.by;
    }
    // Changing the music volume is followed by a call that applies it to what is playing.
    EXPECT_EQ(run({75, TDataRef(), 0, 10}), (TCalls{"setVolume 1 10", "applyMusicVolume"}));
}

TEST_F(SceneCommandsTest, AnimationCommands) {
    // The owner decides the route: an animation under an object runs in the engine's animation
    // list, one under a person's outfit goes through the person services.
    TDataRef flag = h.game.createObject(TableIndex::Animations, door, XmlId::ObjectAnimations);
    flag.setName("Flag");
    giveFrame(flag);
    TDataRef outfit = hero.getLink(XmlId::PersonCurrentOutfit);
    TDataRef wave = h.game.createObject(TableIndex::Animations, outfit, XmlId::OutfitPersonAnimations);
    wave.setName("Wave");
    TMarkedElement doorElement(door);
    h.services.elements.emplace_back(door, &doorElement);

    // Skipping starts nothing, so the list is still empty for the normal run that follows.
    run({19, flag}, true);
    EXPECT_FALSE(h.engine.animations().isAnimationRunning(flag));
    run({19, flag});
    EXPECT_TRUE(h.engine.animations().isAnimationRunning(flag));
    EXPECT_EQ(doorElement.added.size(), 1u);
    // Starting a running animation again adds no second instance to the door.
    run({19, flag});
    EXPECT_EQ(doorElement.added.size(), 1u);
    // The wait holds while the animation runs, but skip mode passes it at once.
    run({22, flag});
    EXPECT_FALSE(entry->finished);
    run({22, flag}, true);
    EXPECT_TRUE(entry->finished);
    EXPECT_EQ(run({20, flag}), (TCalls{"stopAnimation Flag"}));

    EXPECT_EQ(run({61, wave, 1}), (TCalls{"playPersonAnimation opposite Hero Wave"}));
    EXPECT_EQ(run({61, wave}, true), TCalls{});
    // With Wave already the commanded animation, a repeated start is ignored.
    h.services.commanded = wave;
    EXPECT_EQ(run({61, wave}), TCalls{});
    // A person can be waited for as well: any commanded animation of theirs keeps the part
    // unfinished.
    run({22, guest});
    EXPECT_FALSE(entry->finished);
    // Hero is found as the owner of Wave's outfit. Ending also accepts a person record directly
    // and works in skip mode.
    EXPECT_EQ(run({21, wave}), (TCalls{"endCommandedAnimation Hero"}));
    EXPECT_EQ(run({21, guest}, true), (TCalls{"endCommandedAnimation Guest"}));
    EXPECT_EQ(run({20, h.screen}), TCalls{});
    // With nothing commanded there is nothing to end, so no call follows.
    h.services.commanded = TDataRef();
    EXPECT_EQ(run({21, wave}), TCalls{});
}

TEST_F(SceneCommandsTest, AMirroredAnimationPlaysOneCopyOwnedByTheListedRecordsParent) {
    TDataRef flag = h.game.createObject(TableIndex::Animations, door, XmlId::ObjectAnimations);
    TDataRef lamp = h.build.addObject(other, "Lamp", "lamp.png", TRect{0, 0, 10, 10});
    TDataRef source = h.game.createObject(TableIndex::Animations, lamp, XmlId::ObjectAnimations);
    source.setName("Source");
    giveFrame(source);
    // Flag has no frames of its own. It borrows them from Source, which belongs to a lamp on
    // another screen, yet the result must appear on the door.
    flag.setLink(XmlId::AnimationMirror, source);
    TMarkedElement doorElement(door);
    h.services.elements.emplace_back(door, &doorElement);
    // Counted before the first start, because starting the mirror creates a record.
    const int before = h.game.getObjectCount(TableIndex::Animations);
    for (int i = 0; i < 3; ++i) {
        run({19, flag});
        // Waiting on Flag must find the running copy, although neither Flag nor Source itself is
        // what runs.
        run({22, flag});
        EXPECT_FALSE(entry->finished);
        EXPECT_EQ(run({20, flag}), (TCalls{"stopAnimation Source"}));
        // Empties the running list so that the next round really starts again; otherwise the door
        // would not get three instances.
        h.engine.animations().clearAnimations();
    }
    // Three rounds add one record in total, so the first copy is reused.
    EXPECT_EQ(h.game.getObjectCount(TableIndex::Animations), before + 1);
    EXPECT_EQ(doorElement.added.size(), 3u);
    EXPECT_FALSE(h.engine.animations().isAnimationRunning(source));
}

}  // namespace
