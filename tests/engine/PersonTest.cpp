/*
 * Checks how a person walks, stands, talks, is drawn and is heard, by driving TPerson with a
 * simulated clock. A test places a person through the harness, starts a walk or an animation and
 * then steps it by a chosen number of milliseconds, so that distances and delays can be worked out
 * by hand. Calls to the surrounding game are recorded as strings in h.personServices.calls and
 * h.services.calls, in the order they were made, and many expectations look at the last one. Game
 * data lives in records that the person reads and in part writes, so a record set after addPerson
 * may come too late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PersonHarness.h"
#include "engine/PersonOutfit.h"

namespace {

// Gives each test a fresh harness with one bordered screen, a record "Hero" that is the current
// person, and a window of 640 x 480. The window size matters for the sound tests, because the
// balance is measured against half its width, 320.
class PersonTest : public ::testing::Test {
protected:
    PersonTest() {
        h.screen.setPoints(XmlId::ScreenBorderPoints, kArea);
        h.services.person = hero;
        h.services.window = TPoint{640, 480};
    }
    // Adds a way point whose size is the scale in percent at its row. A size of -1 sets no scale
    // of its own: P3 in the wall test has -1 at y 400 and the person there still gets the 100 of
    // P2 and P4.
    TDataRef point(TDataRef& on, TPoint p, int size, const std::string& name) {
        TDataRef record = h.build.addPoint(on, p, size);
        record.setName(name);
        return record;
    }
    // A door below the wall whose position is (419, 349) and which is faced looking up.
    TDataRef upDoor() {
        // The position is derived from this rectangle: x 419 is the middle of 400 and 439 rounded
        // down, and y 349 lies ten pixels below the bottom edge 339. Tests that compare with 419
        // and 349 depend on these four numbers.
        TDataRef door = h.build.addObject(h.screen, "Door", "door.png", TRect{400, 300, 439, 339});
        door.setInt(XmlId::ObjectDirection, 90);
        return door;
    }
    // Counts exact matches over the whole test so far, so a second walk that must not arrive is
    // proved by a count that stays at 1.
    long arrivals() const {
        return std::count(h.personServices.calls.begin(), h.personServices.calls.end(), "arriveAt Hero Door");
    }
    // Takes the unrounded position, because a step of 8.12 pixels could not be checked against
    // whole pixels.
    float distance(TFloatPoint a, TPoint b) const { return std::hypot(a.x - b.x, a.y - b.y); }

    // The walk area: 640 x 480 inside a margin, with a wall hanging down from the top edge
    // between x 300 and 340 to y 300.
    const std::vector<TPoint> kArea = {{20, 80},   {300, 80},  {300, 300}, {340, 300},
                                       {340, 80},  {620, 80},  {620, 460}, {20, 460}};
    // Must stay declared before hero: members are initialised in this order, and hero is made by
    // calling the harness.
    TPersonHarness h;
    TDataRef hero = h.personRecord("Hero");
};

// A person walks 350 pixels a second at scale 100, and one step counts at most 500 ms however long
// the clock jumped. Without that cap a long pause between frames would throw the person far along
// its path.
TEST_F(PersonTest, AStepWalksSpeedTimesScaleForAtMostHalfASecond) {
    struct TRow {
        int size, ms;
        float moved;
    };
    // At scale 100, 40 ms give 350 x 0.04 = 14 pixels, while 2000 ms are cut to 500 and give 350 x
    // 0.5 = 175. Scale 50 halves both, to 7 and 87.5.
    const TRow rows[] = {{100, 40, 14.0f}, {100, 2000, 175.0f}, {50, 40, 7.0f}, {50, 2000, 87.5f}};
    for (const TRow& row : rows) {
        TDataRef room = h.build.addScreen("Room" + std::to_string(row.size), "room.png", TPoint{640, 480});
        room.setPoints(XmlId::ScreenBorderPoints, kArea);
        // With a single way point its size holds for the whole screen, so the person at x 30 gets
        // the scale of the point at x 600.
        point(room, TPoint{600, 440}, row.size, "only");
        TPerson& person = h.addPerson(hero, room, TPoint{30, 440});
        person.walkTo(TPoint{600, 440}, true);
        h.step(person, row.ms);
        EXPECT_FLOAT_EQ(person.getExactPosition().x, 30 + row.moved) << row.size << " " << row.ms;
        // The whole position drops the fraction and does not round: 30 + 87.5 = 117.5 becomes 117.
        EXPECT_EQ(person.getPosition().x, static_cast<int>(30 + row.moved));
    }
}

// The speed is written through to the record of the current outfit, where it stays negative, but a
// step treats it as no movement and never walks backwards.
TEST_F(PersonTest, ANegativeSpeedWalksNowhere) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 440});
    person.setSpeed(-350);
    EXPECT_EQ(hero.getLink(XmlId::PersonCurrentOutfit).getInt(XmlId::OutfitPersonSpeed), -350);
    person.walkTo(TPoint{500, 440}, true);
    h.step(person, 40);
    EXPECT_EQ(person.getExactPosition().x, 100.0f);
    // The walk is still under way, so a step of no length is not mistaken for an arrival.
    EXPECT_TRUE(person.isWalking());
}

// All four hit tests use the same point, so the options and the active flag alone make the
// difference. A person is left out when persons are not wanted, when it is the excluded one, or
// when it is inactive.
TEST_F(PersonTest, APersonIsHitOnlyWhereThePersonsMayBeHit) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 440});
    THitOptions noPersons;
    noPersons.persons = false;
    THitOptions excluded;
    excluded.excludedPerson = hero;
    EXPECT_FALSE(person.hitTest(TPoint{0, 0}, noPersons));
    EXPECT_FALSE(person.hitTest(TPoint{0, 0}, excluded));
    EXPECT_TRUE(person.hitTest(TPoint{0, 0}, THitOptions()));
    person.setActive(false);
    EXPECT_FALSE(person.hitTest(TPoint{0, 0}, THitOptions()));
    EXPECT_EQ(person.getDisplayName(), "Hero");
    // The key is the y of the position, 440, and an inactive person still reports it.
    EXPECT_EQ(person.getDrawOrderKey(), 440);
}

TEST_F(PersonTest, ARandomCommentIsSaidByThePersonAndTheFontFollowsTheCurrentPerson) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 440});
    person.sayRandomComment();
    // Without a current comment set the call does nothing, so no text is shown.
    EXPECT_EQ(h.services.count("showMainText"), 0);
    TDataRef set = h.game.createObject(TableIndex::CommentSets, hero, XmlId::PersonCommentSets);
    // The set holds one line only, which makes the random choice certain.
    TDataRef line = h.build.addText(set, XmlId::CommentSetElements, {"Hmm."});
    line.setName("Hmm");
    hero.setLink(XmlId::PersonCurrentCommentSet, set);
    person.sayRandomComment();
    EXPECT_EQ(h.services.calls.back(), "showMainText Hmm Hero - (0,0)");
    TDataRef font = h.build.addFont("big.png", TPoint{16, 16});
    font.setName("Big");
    person.setFont(font);
    EXPECT_EQ(hero.getLink(XmlId::PersonFont), font);
    // The font is stored in the person's record and also passed on as the default font, because
    // hero is the current person in the services.
    EXPECT_EQ(h.personServices.calls.back(), "setDefaultFont Big");
}

// The straight line from (100, 150) to (500, 150) would cross the wall, which covers x 300 to 340
// down to y 300, so the person has to go below it. The test follows scale, direction, frames and
// sound along both legs of that detour.
TEST_F(PersonTest, APersonWalksAroundTheWallOverTheGraphScaledByItsRow) {
    // The points form a U around the wall, with P3 right below it. Their sizes grade the scale
    // from 50 at y 100 to 100 at y 400, so y 150 gives 50 + 50 x 50 / 300 = 58.3, used as 58.
    TDataRef p1 = point(h.screen, {100, 100}, 50, "P1"), p2 = point(h.screen, {100, 400}, 100, "P2");
    TDataRef p3 = point(h.screen, {320, 400}, -1, "P3"), p4 = point(h.screen, {540, 400}, 100, "P4");
    TDataRef p5 = point(h.screen, {540, 100}, 50, "P5");
    h.build.connect(p1, p2);
    h.build.connect(p2, p3);
    h.build.connect(p3, p4);
    h.build.connect(p4, p5);
    hero.setPath(XmlId::PersonWalkingSound, TFilePath("steps.wav"));
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 150});
    EXPECT_EQ(person.getSpecialKind(), TPerson::kStanding);
    EXPECT_EQ(person.getAnimationRecord().getName(), "idle270");

    person.walkTo(TPoint{500, 150}, false);
    EXPECT_EQ(person.getSpecialKind(), TPerson::kNoAnimation);
    std::vector<std::string> path;
    for (const TDataRef& each : person.getWaySystem().getPath()) path.push_back(each.getName());
    // One point is enough. The line from the start to P3 passes x 300 at about y 377, and the line
    // from P3 to the target passes x 340 at about y 372, both below the wall's end at 300. P1, P2,
    // P4 and P5 would only lengthen the way.
    EXPECT_EQ(path, (std::vector<std::string>{"P3"}));
    // The balance is (100 - 320) x 100 / 320 = -68.75, cut to -68, and the volume is the scale,
    // 58.
    ASSERT_EQ(h.personServices.calls.back(), "play c:/steps.wav -68 58 loop mode 2");

    h.step(person, 40);
    // Row 150 scales to 58: 350 px/s x 0.58 for 40 ms, down towards P3 (facing 270).
    EXPECT_NEAR(distance(person.getExactPosition(), TPoint{100, 150}), 0.58f * 350 * 0.04f, 0.01f);
    // The leg to P3 goes 220 right and 250 down, an angle of about 311 degrees. That is 41 from
    // 270 but 49 from 0, so the person faces down.
    EXPECT_EQ(person.getDirection(), 270);
    EXPECT_EQ(person.getFrameIndex(), 0);
    h.step(person, 40);
    h.step(person, 40);
    // The frame changes by elapsed time and not once per step: after 40 ms it is still 0, after
    // 120 ms it is 1.
    EXPECT_EQ(person.getFrameIndex(), 1);
    int steps = 0;
    // The limit of 200 steps turns a person who never arrives into a failed expectation instead of
    // an endless loop. The leg is about 333 pixels long at 8 to 14 pixels a step, so it normally
    // takes far fewer.
    while (person.getExactPosition().y < 399.5f && steps < 200) {
        h.step(person, 40);
        ++steps;
    }
    EXPECT_EQ(person.getPosition().x, 320);
    EXPECT_EQ(person.getScale(), 100);
    h.step(person, 40);
    // From P3 the way goes 180 right and 250 up, about 54 degrees, which is nearer to 90 than to
    // 0. The direction is chosen anew for each leg.
    EXPECT_EQ(person.getDirection(), 90);
    EXPECT_NEAR(distance(person.getExactPosition(), TPoint{320, 400}), 14.0f, 0.5f);
    h.walkUntilStanding(person, 40);
    // Compared without a tolerance, because the last step lands exactly on the target and does not
    // overshoot it.
    EXPECT_EQ(person.getExactPosition().x, 500.0f);
    EXPECT_EQ(person.getExactPosition().y, 150.0f);
    EXPECT_EQ(h.personServices.calls.back(), "stop c:/steps.wav");
    EXPECT_FALSE(person.isWalkingSoundPlaying());
    // The person stands in the direction it last walked in, 90, and not in the 270 it started
    // with.
    EXPECT_EQ(person.getAnimationRecord().getName(), "idle90");
}

TEST_F(PersonTest, APersonWithoutWalkingSoundNamesNoneToPreload) {
    hero.setPath(XmlId::PersonWalkingSound, TFilePath(""));
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 150});
    EXPECT_EQ(person.getWalkingSound(), "");
    person.walkTo(TPoint{500, 150}, false);
    // Searches all the calls and not just the last, since a sound started and stopped again would
    // also be wrong. Calling rfind with start 0 can match only at the beginning, so it tests for
    // the prefix.
    EXPECT_EQ(h.personServices.calls.end(),
              std::find_if(h.personServices.calls.begin(), h.personServices.calls.end(),
                           [](const std::string& call) { return call.rfind("play", 0) == 0; }));
}

// Without a border there is no area to walk in, so the target is replaced by the nearest way
// point. From (380, 250) B is about 54 pixels away and A about 386, so the person ends on B and
// not where the click was.
TEST_F(PersonTest, OnAScreenWithoutBorderAClickGoesToTheNearestWayPoint) {
    TDataRef open = h.build.addScreen("Open", "open.png", TPoint{640, 480});
    point(open, {50, 50}, -1, "A");
    point(open, {400, 300}, -1, "B");
    TPerson& person = h.addPerson(hero, open, TPoint{50, 50});
    person.walkTo(TPoint{380, 250}, true);
    h.walkUntilStanding(person, 40);
    EXPECT_EQ(person.getPosition().x, 400);
    EXPECT_EQ(person.getPosition().y, 300);

    TDataRef bare = h.build.addScreen("Bare", "bare.png", TPoint{640, 480});
    // The same person changes screens, so the new walk must be planned with the points of the new
    // screen and not with A and B.
    person.placeOnScreen(bare, TPoint{10, 10}, 270);
    person.walkTo(TPoint{300, 300}, true);
    // With neither border nor way points there is no target to choose, and the walk is refused
    // before it begins.
    EXPECT_FALSE(person.isWalking());
    h.step(person, 40);
    EXPECT_EQ(person.getPosition().x, 10);
}

TEST_F(PersonTest, WalkingToTheOwnPositionStopsAtOnce) {
    hero.setPath(XmlId::PersonWalkingSound, TFilePath("steps.wav"));
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 150});
    person.walkTo(TPoint{200, 150}, false);
    h.step(person, 40);
    // The target is the place reached after one step, so this call has to end a walk in progress:
    // the frame goes back to -1, the value for no walk frame, and the looping sound is stopped.
    person.walkTo(person.getPosition(), false);
    EXPECT_FALSE(person.isWalking());
    EXPECT_EQ(person.getFrameIndex(), -1);
    EXPECT_FALSE(person.isWalkingSoundPlaying());
    EXPECT_EQ(h.personServices.calls.back(), "stop c:/steps.wav");
}

// The balance depends on where the person is seen in the window, so the scroll position is taken
// off first. It runs from -100 at the left edge to 100 at the right.
TEST_F(PersonTest, TheWalkingSoundIsPannedAcrossTheWindow) {
    hero.setPath(XmlId::PersonWalkingSound, TFilePath("steps.wav"));
    struct TRow {
        int x, scroll, balance;
    };
    // Each balance is (x - scroll - 320) x 100 / 320. For x 740 with scroll 100 that is 320 x 100
    // / 320 = 100, and x 420 with the same scroll is the centre, 0.
    const TRow rows[] = {{100, 100, -100}, {420, 100, 0}, {740, 100, 100}, {320, 0, 0}};
    TDataRef wide = h.build.addScreen("Wide", "wide.png", TPoint{1280, 480});
    wide.setPoints(XmlId::ScreenBorderPoints, {{0, 0}, {1279, 0}, {1279, 479}, {0, 479}});
    for (const TRow& row : rows) {
        h.personServices.scroll = row.scroll;
        TPerson& person = h.addPerson(hero, wide, TPoint{row.x, 200});
        person.walkTo(TPoint{row.x + 5, 200}, false);
        // Asserted first because back() on an empty vector is undefined.
        ASSERT_FALSE(h.personServices.calls.empty());
        EXPECT_EQ(h.personServices.calls.back(), "play c:/steps.wav " + std::to_string(row.balance) + " 100 loop mode 2");
        person.stopWalking();
    }
    // With no sound manager the walk still starts, but the person must not believe that a sound is
    // playing, or it would later try to stop one.
    h.personServices.soundManager = false;
    TPerson& silent = h.addPerson(hero, wide, TPoint{100, 200});
    silent.walkTo(TPoint{200, 200}, false);
    EXPECT_FALSE(silent.isWalkingSoundPlaying());
}

TEST_F(PersonTest, ANewWalkingSoundTakesOverAtOnceOnlyWhileWalking) {
    hero.setPath(XmlId::PersonWalkingSound, TFilePath("steps.wav"));
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 150});
    // While the person stands, the new path is only stored. That the walk later stops gravel.wav
    // shows that it was taken over from there.
    person.setWalkingSound(TFilePath("gravel.wav"));
    EXPECT_FALSE(person.isWalkingSoundPlaying());
    person.walkTo(TPoint{200, 150}, false);
    person.setWalkingSound(TFilePath("sand.wav"));
    // The old sound must be stopped before the new one starts: both loop, so the old one would go
    // on playing beside it.
    EXPECT_EQ(h.personServices.calls[h.personServices.calls.size() - 2], "stop c:/gravel.wav");
    // The first 16 characters are just "play c:/sand.wav"; the balance and volume behind them are
    // of no interest here.
    EXPECT_EQ(h.personServices.calls.back().substr(0, 16), "play c:/sand.wav");
}

// Neither person has been drawn, so there is no picture width and the reach is the fixed 50: a
// distance of 50 is near and 51 is not. With a picture the reach is 1.5 times its width.
TEST_F(PersonTest, ReachIsFiftyWithoutAPictureAndOneAndAHalfWidthsWithOne) {
    TDataRef guest = h.personRecord("Guest");
    TPerson& a = h.addPerson(hero, h.screen, TPoint{100, 200});
    TPerson& b = h.addPerson(guest, h.screen, TPoint{150, 200});
    EXPECT_TRUE(a.isNear(b, false));
    b.placeOnScreen(h.screen, TPoint{151, 200}, 270);
    EXPECT_FALSE(a.isNear(b, false));

    TDataRef wide = h.person("Wide");
    TDataRefList walk;
    wide.getLink(XmlId::PersonCurrentOutfit).getLinkList(XmlId::OutfitWalkAnimations, walk);
    // All walk directions get the wide picture, so the result does not depend on the direction the
    // person stands in.
    for (int i = 0; i < walk.count(); ++i) {
        TDataRef animation = walk.at(i);
        animation.setSprite(XmlId::AnimationStandingSprite, picture("wide", 120, 50));
    }
    TPerson& c = h.addPerson(wide, h.screen, TPoint{100, 300});
    // Drawing places the picture, and only then is its width known. The reach becomes 120 x 1.5 =
    // 180, so x 280 is still near to x 100 and x 281 is not.
    c.draw();
    b.placeOnScreen(h.screen, TPoint{280, 300}, 270);
    EXPECT_TRUE(c.isNear(b, false));
    b.placeOnScreen(h.screen, TPoint{281, 300}, 270);
    EXPECT_FALSE(c.isNear(b, false));
    // Standing on a border edge, nobody is near.
    c.placeOnScreen(h.screen, TPoint{20, 300}, 270);
    // One pixel apart is far within the reach of 180, so it is the edge at x 20 alone that makes
    // the answer no.
    b.placeOnScreen(h.screen, TPoint{21, 300}, 270);
    EXPECT_FALSE(c.isNear(b, false));
}

TEST_F(PersonTest, AFollowerStopsWithinReachAndReplansAtMostOncePerSecond) {
    TDataRef guest = h.personRecord("Guest");
    TDataRef arrived = h.action("Arrived", {{7}});
    TPerson& leader = h.addPerson(guest, h.screen, TPoint{500, 400});
    TPerson& follower = h.addPerson(hero, h.screen, TPoint{100, 400});
    // The third argument is the distance at which the follower stops, here 100, and the action is
    // started once it has got that close.
    follower.follow(leader, arrived, 100);
    EXPECT_TRUE(follower.isWalking());
    leader.walkTo(TPoint{600, 400}, true);
    // 26 steps of 40 ms make 1040 ms, just over the second after which a new plan is allowed. The
    // leader covers its 100 pixels at 14 a step in 8 steps, so the new plan already finds it at
    // 600.
    for (int i = 0; i < 26; ++i) {
        h.step(follower, 40);
        leader.walkStep();
    }
    // Planned at the start towards 500; after a second towards where the leader was then.
    EXPECT_EQ(follower.getWaySystem().getDestination().x, 600);
    int steps = 0;
    // The leader keeps being stepped as in the game loop, and the limit of 500 steps keeps a
    // follower who never comes near from hanging the test.
    while (!follower.isNear(leader, true) && steps < 500) {
        h.step(follower, 40);
        leader.walkStep();
        ++steps;
    }
    EXPECT_FALSE(follower.isWalking());
    EXPECT_LE(600 - follower.getPosition().x, 100);
    // The action is queued exactly once and not run at once. The size is asserted before the
    // element is read.
    ASSERT_EQ(h.engine.actions().queued().size(), 1u);
    EXPECT_EQ(h.engine.actions().queued()[0].action, arrived);
}

TEST_F(PersonTest, WalkingToAnotherPersonReplaysTheCommandThere) {
    TDataRef guest = h.personRecord("Guest");
    TPerson& target = h.addPerson(guest, h.screen, TPoint{400, 400});
    TPerson& walker = h.addPerson(hero, h.screen, TPoint{100, 400});
    // The person called is the target and the argument is the one who walks. The command is
    // remembered when the walk starts, because it can be carried out only at its end.
    target.sendPersonHere(walker);
    EXPECT_EQ(h.personServices.calls.back(), "rememberDestination");
    h.walkUntilStanding(walker, 40);
    EXPECT_EQ(h.personServices.calls.back(), "replayDestination Guest");
}

TEST_F(PersonTest, AnObjectReachedPerformsTheRememberedCommandOrTurnsTheRightWay) {
    TDataRef door = upDoor();
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 350});
    // The second argument decides what happens on arrival: true performs the remembered command,
    // false only turns the person to the direction stored in the object.
    person.walkToObject(door, true, true);
    h.walkUntilStanding(person, 40);
    EXPECT_EQ(h.personServices.calls.back(), "arriveAt Hero Door");
    EXPECT_EQ(person.getPosition().x, 419);
    // Walks back to the start, so that the second visit to the door is a real walk and not one
    // that ends at once.
    person.walkTo(TPoint{100, 350}, true);
    h.walkUntilStanding(person, 40);
    person.walkToObject(door, false, true);
    h.walkUntilStanding(person, 40);
    EXPECT_EQ(person.getDirection(), 90);
    // Still the one arrival of the first visit; the second only turned the person.
    EXPECT_EQ(arrivals(), 1);
}

TEST_F(PersonTest, FinishingAWalkPutsThePersonAtItsEndWithoutPerformingTheCommand) {
    TDataRef door = upDoor();
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 350});
    person.walkToObject(door, true, true);
    // One step covers 14 of the 319 pixels to the door, so nearly the whole walk is left for
    // finishWalk to skip.
    h.step(person, 40);
    person.finishWalk();
    EXPECT_EQ(person.getPosition().x, 419);
    EXPECT_EQ(person.getPosition().y, 349);
    EXPECT_EQ(person.getDirection(), 90);
    EXPECT_FALSE(person.isWalking());
    // The walk was started with the command to be performed, yet skipping to its end drops it and
    // keeps only the place and the direction.
    EXPECT_EQ(arrivals(), 0);
    EXPECT_EQ(person.getSpecialKind(), TPerson::kStanding);
    // Standing, it stays where it is.
    person.finishWalk();
    EXPECT_EQ(person.getPosition().x, 419);
}

TEST(NearestDirectionTest, TheTableIsReadAsACircle) {
    struct TRow {
        std::vector<int> table;
        int degrees, index;
    };
    // 45 is midway between 0 and 90 and takes 0, while 46 takes 90. The distance goes round the
    // circle: 300 is 30 from 270 and 60 from 360, which counts as 0. An empty table gives -1, so a
    // caller must check before using the index.
    const TRow rows[] = {{{0, 90, 180, 270}, 45, 0},  {{0, 90, 180, 270}, 46, 1}, {{0, 90, 180, 270}, 300, 3},
                         {{0, 90, 180, 270}, 315, 0}, {{0, 90, 180, 270}, 360, 0}, {{90, 270}, 0, 1},
                         {{90, 270}, 180, 0},         {{}, 90, -1},               {{270, 90, 180, 0}, 270, 3}};
    for (const TRow& row : rows) EXPECT_EQ(nearestInTable(row.table, row.degrees), row.index) << row.degrees;
}

// A picture is placed so that its centre point, the feet, falls on the person's position. The
// offset has to follow both the scale and the mirroring, or the person would jump sideways when it
// turns.
TEST_F(PersonTest, PicturesAreDrawnWithTheirFeetOnThePosition) {
    TDataRef record = h.person("Scaled");
    TDataRefList walk;
    record.getLink(XmlId::PersonCurrentOutfit).getLinkList(XmlId::OutfitWalkAnimations, walk);
    TDataRef down = walk.at(0);
    down.setSprite(XmlId::AnimationStandingSprite, picture("frame", 40, 100, TPoint{10, 20}));
    down.setPoint(XmlId::AnimationCenter, TPoint{25, 100});
    // The second direction is the same picture seen from the other side.
    TDataRef up = walk.at(1);
    // The mirror record holds the picture and its centre as seen from the other side; the link
    // makes the second direction use it flipped.
    TDataRef mirror = h.game.createObject(TableIndex::Animations, up, XmlId::AnimationMirror);
    mirror.setSprite(XmlId::AnimationStandingSprite, picture("frame", 40, 100, TPoint{10, 20}));
    mirror.setPoint(XmlId::AnimationCenter, TPoint{25, 100});
    up.setLink(XmlId::AnimationMirror, mirror);
    TDataRef half = h.build.addScreen("Half", "half.png", TPoint{640, 480});
    point(half, {0, 0}, 50, "half");
    // Its walk directions are listed 270, 90, 180, 0: 260 picks the first.
    TPerson& person = h.addPerson(record, half, TPoint{200, 300}, 260);
    ASSERT_EQ(person.getDirection(), 270);
    person.draw();
    ASSERT_NE(person.getPlacedPicture(), nullptr);
    // The sprite's point (10, 20) taken from the centre (25, 100) leaves (15, 80), and scale 50
    // halves that to (7.5, 40). So x is 200 - 7.5 = 192.5, cut to 192, and y is 300 - 40 = 260.
    EXPECT_EQ(person.getPlacedPicture()->getPosition().x, 192);
    EXPECT_EQ(person.getPlacedPicture()->getPosition().y, 260);
    EXPECT_EQ(person.getPictureSize().x, 20);

    // Loads the same outfit apart from the person, to see the offsets before any scaling.
    TPersonOutfit outfit;
    outfit.load(record.getLink(XmlId::PersonCurrentOutfit), h.engine.animations().mirrors());
    EXPECT_EQ(outfit.walk()[0].standingOffset.x, 15);
    EXPECT_EQ(outfit.walk()[0].standingOffset.y, 80);
    // Flipping a picture 40 wide moves the feet from 15 to 40 - 15 = 25; the height stays at 80.
    EXPECT_EQ(outfit.walk()[1].standingOffset.x, 25);
    EXPECT_EQ(outfit.walk()[1].standingOffset.y, 80);
    EXPECT_TRUE(outfit.walk()[1].standing.isMirrored());
}

TEST_F(PersonTest, AnAnimationIsCentredOnTheFeet) {
    TDataRef outfit = hero.getLink(XmlId::PersonCurrentOutfit);
    TDataRef wave = h.personAnimation(outfit, XmlId::OutfitPersonAnimations, "wave", -1);
    wave.setPoint(XmlId::AnimationCenter, TPoint{30, 100});
    TPerson& person = h.addPerson(hero, h.screen, TPoint{200, 300});
    // The numbers below hold only at full scale, where the centre (30, 100) is subtracted as it
    // is: 200 - 30 = 170 and 300 - 100 = 200.
    ASSERT_EQ(person.getScale(), 100);
    person.playAnimation(wave, TPerson::kCommanded, false);
    EXPECT_TRUE(person.isPlayingCommandedAnimation());
    // The place is written into the animation's own record, so playing it changes game data.
    EXPECT_EQ(wave.getPoint(XmlId::AnimationPosition).x, 170);
    EXPECT_EQ(wave.getPoint(XmlId::AnimationPosition).y, 200);
    // Talking ends only a talk animation.
    person.stopTalking();
    EXPECT_TRUE(person.isPlayingCommandedAnimation());
    person.endAnimation(true, true);
    EXPECT_EQ(person.getAnimationRecord().getName(), "idle270");
}

TEST_F(PersonTest, TalkingShowsTheTalkAnimationOfTheDirectionAndThenStandsAgain) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{200, 300}, 90);
    person.startTalking();
    EXPECT_EQ(person.getSpecialKind(), TPerson::kTalking);
    EXPECT_EQ(person.getAnimationRecord().getName(), "talk90");
    person.stopTalking();
    EXPECT_EQ(person.getAnimationRecord().getName(), "idle90");

    TDataRef mute = h.person("Mute");
    TPerson& silent = h.addPerson(mute, h.screen, TPoint{300, 300});
    silent.startTalking();
    // Without a talk animation nothing is played, and the person does not fall back to its
    // standing one.
    EXPECT_EQ(silent.getSpecialKind(), TPerson::kNoAnimation);
}

TEST_F(PersonTest, TheIdleCurrentPersonPlaysARandomAnimationOfItsDirection) {
    TDataRef outfit = hero.getLink(XmlId::PersonCurrentOutfit);
    h.personAnimation(outfit, XmlId::OutfitRandomAnimations, "yawnLeft", 180);
    h.personAnimation(outfit, XmlId::OutfitRandomAnimations, "yawn", -1);
    TPerson& person = h.addPerson(hero, h.screen, TPoint{200, 300});
    // The delay is random, so it is read back instead of assumed. It lies from 10000 up to but not
    // including 40000 ms.
    const int delay = h.engine.personClocks().idleDelay;
    EXPECT_GE(delay, 10000);
    EXPECT_LT(delay, 40000);
    h.step(person, delay);
    EXPECT_EQ(person.getSpecialKind(), TPerson::kStanding);
    // The delay must be exceeded and not just reached, so one more millisecond makes the
    // difference.
    h.step(person, 1);
    EXPECT_EQ(person.getSpecialKind(), TPerson::kRandomIdle);
    // The choice is certain although it is random: yawnLeft is for 180 and the person faces 270,
    // while yawn has -1 and fits every direction.
    EXPECT_EQ(person.getAnimationRecord().getName(), "yawn");
    // Walking, or a text being said, ends it.
    h.services.mainText = h.text("Hi");
    // Called without moving the clock, so the text alone ends the animation.
    person.idleStep();
    EXPECT_EQ(person.getSpecialKind(), TPerson::kStanding);
}

// A mirrored animation is played from a copy of its record. The copy must be kept and used again,
// or the table would grow with every sentence spoken.
TEST_F(PersonTest, MirroredTalkAnimationsAreCopiedOnceHoweverOftenTheyPlay) {
    TDataRef outfit = hero.getLink(XmlId::PersonCurrentOutfit);
    TDataRefList talk;
    outfit.getLinkList(XmlId::OutfitTalkAnimations, talk);
    TDataRef listed = talk.at(0);
    TDataRef mirror = h.personAnimation(outfit, XmlId::OutfitPersonAnimations, "talkMirror", 90);
    listed.setLink(XmlId::AnimationMirror, mirror);
    TPerson& person = h.addPerson(hero, h.screen, TPoint{200, 300}, 90);
    // Counted after the person was added, so a copy made while it was set up is already included
    // and just those made by playing would show.
    TDataRefList before;
    h.game.getTableObjects(TableIndex::Animations, before, false);
    for (int i = 0; i < 1000; ++i) {
        person.startTalking();
        person.stopTalking();
    }
    TDataRefList after;
    h.game.getTableObjects(TableIndex::Animations, after, false);
    EXPECT_EQ(after.count(), before.count());
    person.startTalking();
    // What plays is the copy, so code that compares it with the outfit's list has to go back to
    // the listed record first.
    EXPECT_EQ(h.engine.animations().mirrors().listedRecordOf(person.getAnimationRecord()), listed);
}

TEST_F(PersonTest, PreloadingStepsTheLoadingScreenOncePerWalkDirection) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{200, 300});
    person.preloadPictures();
    // One step for each of the four walk directions; a loading bar sized by that number would
    // otherwise end too early or too late.
    EXPECT_EQ(std::count(h.personServices.calls.begin(), h.personServices.calls.end(), "loadingStep"), 4);
}

TEST_F(PersonTest, ClearingTheOutfitForgetsThePlacedPicture) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{200, 300});
    person.endAnimation(true, false);
    person.draw();
    EXPECT_EQ(person.getPictureSize().x, 32);
    person.clearOutfit();
    // The size comes from the placed picture, so it must fall back to 0 together with the outfit
    // and not keep the old 32.
    EXPECT_EQ(person.getPictureSize().x, 0);
    EXPECT_EQ(person.getScreenRect().right, 0);
    // There is nothing left to compare here: the call only has to return although no outfit is
    // loaded.
    person.draw();
}

}  // namespace
